#pragma once

#include "platform/http/Request.h"

#include <curl/curl.h>

#include <string>
#include <vector>

namespace Platform::Http {

// A request's header set as libcurl's list, with libcurl's own defaults ("Accept: */*",
// "Expect: 100-continue" on large bodies, a form Content-Type on POST) removed unless the
// set names them. Built once per distinct set and shared by the transfers that send it:
// libcurl only reads the list.
class HeaderLines {
public:
    // Throws std::invalid_argument for a name that is not a token or a value that is not
    // a single line: either would let a value smuggle extra headers onto the wire.
    explicit HeaderLines(std::vector<Header> headers);
    HeaderLines(const HeaderLines&) = delete;
    HeaderLines& operator=(const HeaderLines&) = delete;

    [[nodiscard]] const std::vector<Header>& headers() const noexcept { return _headers; }
    // libcurl's list, or null for none; libcurl's setter takes it as mutable.
    [[nodiscard]] curl_slist* list() const noexcept {
        return _list.empty() ? nullptr : const_cast<curl_slist*>(_list.data());
    }

private:
    std::vector<Header> _headers;
    std::string _text;              // the lines, each ended by a zero byte
    std::vector<curl_slist> _list;  // over _text
};

}  // namespace Platform::Http
