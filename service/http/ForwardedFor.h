#pragma once

#include "service/http/HttpRequest.h"

#include <algorithm>
#include <arpa/inet.h>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Service {

// An IPv4 or IPv6 address in the one spelling inet_ntop gives, so that budgets kept per
// address cannot be dodged by writing one address two ways; none for anything else.
inline std::optional<std::string> CanonicalAddress(std::string_view text) {
    const std::string copy(text);
    char out[INET6_ADDRSTRLEN] = {};
    unsigned char bytes[16] = {};
    if (inet_pton(AF_INET, copy.c_str(), bytes) == 1) return inet_ntop(AF_INET, bytes, out, sizeof out);
    if (inet_pton(AF_INET6, copy.c_str(), bytes) == 1) return inet_ntop(AF_INET6, bytes, out, sizeof out);
    return std::nullopt;
}

// Who sent a request. Behind a balancer every connection comes from the balancer, so
// the address budgets and a name's block would be one for all clients; a balancer named
// in `trusted` says who its client was in its last "X-Forwarded-For" entry (the one it
// wrote). Anyone else's header is ignored: a client could name any address.
inline std::string ClientAddressOf(const std::string& peer, const HttpRequest& request,
                                   const std::vector<std::string>& trusted) {
    if (std::find(trusted.begin(), trusted.end(), peer) == trusted.end()) return peer;
    std::string_view last;
    for (const auto& [name, value] : request.headers) {
        if (HttpRequest::IsNamed(name, "X-Forwarded-For")) {
            const std::string_view list(value);
            const auto comma = list.rfind(',');
            last = comma == std::string_view::npos ? list : list.substr(comma + 1);
        }
    }
    while (!last.empty() && (last.front() == ' ' || last.front() == '\t')) last.remove_prefix(1);
    while (!last.empty() && (last.back() == ' ' || last.back() == '\t')) last.remove_suffix(1);
    return CanonicalAddress(last).value_or(peer);
}

}  // namespace Service
