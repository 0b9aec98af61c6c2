#pragma once

#include "service/http/FormFields.h"
#include "service/http/HttpRequest.h"
#include "service/http/Reply.h"

#include <cstddef>
#include <optional>

namespace Service {

class WorkerPool;

// What the HTTP server asks of the application. The server reads bodies and sends
// replies on its own threads; the work of a request runs on the pool Admit names.
class HttpHandler {
public:
    struct Admission {
        // Answered at once, before any body is read (the connection is then closed).
        std::optional<Reply> answer;
        std::size_t bodyLimit = 0;
        // Where Respond runs; the server's own thread when none.
        WorkerPool* pool = nullptr;
        // Decoded bytes the body may hold at most, and what each of them costs again
        // while Respond reads it: a body is admitted only when all that can be held.
        std::size_t decodedLimit = SIZE_MAX;
        std::size_t readingCost = 0;
    };

    virtual ~HttpHandler() = default;

    // Called when the request's head has arrived.
    [[nodiscard]] virtual Admission Admit(const HttpRequest& request) = 0;
    // Called once the whole body is there; `form` is none when it is not form-encoded.
    [[nodiscard]] virtual Reply Respond(const HttpRequest& request, std::optional<FormFields> form) = 0;
};

}  // namespace Service
