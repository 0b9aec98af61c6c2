#pragma once

#include "AccountRoadFixture.h"

#include <string>
#include <utility>
#include <vector>

// The app against a service of set replies (TestHttpServer over TLS), so a test can hand
// the panels what the reference service never sends and read back exactly what was sent.
// Unset paths answer 404 with no body: the version check then finds nothing newer.
class CannedServiceFixture : public AppRunFixture {
protected:
    static constexpr const char* API = "/wsmobile/v1";
    static constexpr const char* TOKEN = "0123456789abcdef0123456789abcdef01234567";

    // Made before every run's engine, so they go after it.
    Testing::TestHttpServer service;
    Testing::TestHttpServer probe{Testing::TestHttpServer::Scheme::Http, 4};

    CannedServiceFixture() { probe.Answer("GET", "/", {200, "ok", "text/plain"}); }

    std::unique_ptr<Run> Start(const Testing::TempDir& device,
                               Platform::SystemLanguage language = Platform::SystemLanguage::Spanish) {
        return StartWith(device, service.HostAndPort(), probe.Origin() + "/", TOKEN, Testing::TestHttpServer::CaFile(),
                         language);
    }
    void Answer(const std::string& method, const std::string& path, Testing::Reply reply) {
        service.Answer(method, std::string(API) + path, std::move(reply));
    }
    // The form fields of every POST to `path`, decoded, in the order they were sent.
    std::vector<std::vector<std::pair<std::string, std::string>>> FormsTo(const std::string& path) const {
        std::vector<std::vector<std::pair<std::string, std::string>>> forms;
        for (const auto& request : service.Requests())
            if (request.method == "POST" && request.target == std::string(API) + path)
                forms.push_back(Decode(request.body));
        return forms;
    }
    static std::vector<std::pair<std::string, std::string>> Decode(const std::string& body) {
        std::vector<std::pair<std::string, std::string>> fields;
        std::string name, value, *into = &name;
        const auto flush = [&] {
            fields.emplace_back(std::move(name), std::move(value));
            name.clear();
            value.clear();
            into = &name;
        };
        for (std::size_t i = 0; i < body.size(); ++i) {
            if (body[i] == '&') {
                flush();
            } else if (body[i] == '=' && into == &name) {
                into = &value;
            } else if (body[i] == '%' && i + 2 < body.size()) {
                *into += static_cast<char>(std::stoi(body.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                *into += body[i];
            }
        }
        if (!body.empty()) flush();
        return fields;
    }
};
