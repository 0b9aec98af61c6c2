#pragma once

namespace Kelvo::Framework::Managers {

// Which service the app talks to. Every value reaches its host over https; a value
// outside these gives no base URL at all.
enum class EUrlType : int {
    Development = 0,
    Production = 1,
    DevelopmentHTTPS = 2,
    ProductionHTTPS = 3,
};

}  // namespace Kelvo::Framework::Managers
