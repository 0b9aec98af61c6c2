#pragma once

#include "harness/HttpsClient.h"
#include "platform/json/Json.h"
#include "records/Endpoints.h"
#include "records/PlayerRecords.h"
#include "web/EndpointForm.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Testing {

// The reply body read as `Record`; a failed expectation when it is no such record.
template <class Record>
Record ReadReply(const HttpReply& reply) {
    EXPECT_EQ(reply.transportError, "");
    EXPECT_EQ(reply.status, 200) << reply.body;
    auto record = Platform::Json::Read<Record>(reply.body);
    EXPECT_TRUE(record.has_value()) << "empty body";
    return record.value_or(Record{});
}

// A registration form as the app sends it, with the given values.
inline Fields RegistrationForm(const std::string& name, const std::string& password, const std::string& question,
                               const std::string& answer, const std::string& age = "7") {
    return Kelvo::Framework::Managers::FormOf(Kelvo::Framework::Web::Endpoints::USER_REGISTER, name, password, password,
                                              question, answer, age, "True");
}

// The id of the player `name`, from a login that must succeed.
inline std::string PlayerId(HttpsClient& client, const std::string& name, const std::string& password) {
    const auto login = ReadReply<Kelvo::Framework::Web::UserLoginData>(
        client.Post(Kelvo::Framework::Web::Endpoints::USER_SESSION, name, password));
    EXPECT_EQ(login.s, 200) << name;
    return login.player_data ? login.player_data->id : std::string();
}

// One endpoint's request in raw parts: its method, its path with "1" for a parameter, and
// for a POST its form, each field's value being `value(field)`.
struct EndpointRequest {
    std::string method;
    std::string path;
    std::optional<Fields> form;
};

// The request of every endpoint of the table, in its order.
inline std::vector<EndpointRequest> EveryEndpoint(const std::function<std::string(std::string_view field)>& value) {
    using Kelvo::Framework::Web::HttpMethod;
    std::vector<EndpointRequest> requests;
    Kelvo::Framework::Web::Endpoints::ForEach([&](const auto& endpoint) {
        if constexpr (std::decay_t<decltype(endpoint)>::METHOD == HttpMethod::Post) {
            Fields form;
            for (const std::string_view field : endpoint.fields) form.emplace_back(field, value(field));
            requests.push_back({"POST", endpoint.Path(), std::move(form)});
        } else {
            requests.push_back({"GET", endpoint.HasParameter() ? endpoint.Path("1") : endpoint.Path(), std::nullopt});
        }
    });
    return requests;
}

// Sends `request` as the app would, with `client`'s token.
inline HttpReply Send(HttpsClient& client, const EndpointRequest& request) {
    return request.form ? client.Post(request.path, *request.form) : client.Get(request.path);
}

}  // namespace Testing
