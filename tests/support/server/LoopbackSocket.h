#pragma once

#include <string>

namespace Testing {

// A TCP connection from `sourceAddress` (any 127.x.y.z, so tests can play many clients) to
// the service's port on 127.0.0.1: its descriptor, or -1 when it could not be made.
int ConnectFromLoopback(int port, const std::string& sourceAddress);

}  // namespace Testing
