#pragma once

#include "harness/HttpsClient.h"
#include "platform/json/Json.h"
#include "records/PlayerRecords.h"

#include <gtest/gtest.h>

#include <string>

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
    return {{"us", name},   {"psa", password}, {"psb", password}, {"qs", question},
            {"aw", answer}, {"ed", age},       {"pp", "True"}};
}

// The id of the player `name`, from a login that must succeed.
inline std::string PlayerId(HttpsClient& client, const std::string& name, const std::string& password) {
    const auto login =
        ReadReply<Kelvo::Framework::Web::UserLoginData>(client.Post("/user/session", {{"us", name}, {"ps", password}}));
    EXPECT_EQ(login.s, 200) << name;
    return login.player_data ? login.player_data->id : std::string();
}

}  // namespace Testing
