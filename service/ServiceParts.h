#pragma once

#include "service/ServiceClock.h"
#include "service/db/Database.h"
#include "service/options/ServiceOptions.h"
#include "service/recovery/AccountFactory.h"
#include "service/security/PasswordHasher.h"
#include "service/store/AccountStore.h"
#include "service/store/AppStore.h"
#include "service/store/CatalogStore.h"
#include "service/store/FailureLimiter.h"
#include "service/store/MediaStore.h"
#include "service/store/RecoveryChoiceStore.h"
#include "service/store/ResetGrants.h"
#include "service/store/SessionStore.h"
#include "service/store/TrophyStore.h"

namespace Service {

// The database with every store over it, and the hashing they share: what the
// endpoints work on. Opening it opens (or creates) the database file.
struct ServiceParts {
    ServiceParts(const ServiceOptions& options, const ServiceClock& serviceClock)
        : clock(serviceClock),
          hasher(options.hashOps, options.hashMemKib * 1024),
          database(options.dataDir / "pimapp-service.db"),
          accounts(database),
          catalog(database),
          choices(database),
          failures(database, clock, options.maxFailures, options.blockMinutes * 60LL),
          grants(database, clock),
          apps(database),
          media(database),
          sessions(database),
          trophies(database),
          factory(accounts, catalog, hasher, clock) {}

    const ServiceClock& clock;
    PasswordHasher hasher;
    Database database;
    AccountStore accounts;
    CatalogStore catalog;
    RecoveryChoiceStore choices;
    FailureLimiter failures;
    ResetGrants grants;
    AppStore apps;
    MediaStore media;
    SessionStore sessions;
    TrophyStore trophies;
    AccountFactory factory;
};

}  // namespace Service
