#include "platform/log/Log.h"

int main() {
    Platform::Log log;
    log.Info("pimapp: engine foundation");
    return 0;
}
