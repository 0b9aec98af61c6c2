#pragma once

#include "platform/engine/Behaviour.h"

namespace Kelvo::Framework::Managers {

// The app manager's start-up road and game sessions: from the splash through the version
// check and the account panels to the first game session, then a session per stretch of
// play. They stand on every folder above core (the panels, the service client, the
// session cache) and are called back from below them (the trophies and version panels),
// so the road is a behaviour on the app manager's object that the first scene adds
// (app/StartUpRoad); `PimApp::Initialize` and `StartUpdated` hand over to it.
class PimAppRoad : public Platform::Behaviour {
public:
    virtual void Initialize(bool isInternetAvailable) = 0;
    virtual void StartUpdated() = 0;
};

}  // namespace Kelvo::Framework::Managers
