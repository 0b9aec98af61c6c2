/*
 * Builds the storage and the services over it in one place, in dependency order. The members are
 * constructed in the order they are declared and destroyed in reverse, so the database opens
 * before the stores and closes after them. Moving a declaration can therefore hand a constructor
 * an object that does not exist yet.
 */
#pragma once

#include "service/ServiceClock.h"
#include "service/ServiceLog.h"
#include "service/db/OpenDatabase.h"
#include "service/options/ServiceOptions.h"
#include "service/recovery/AccountFactory.h"
#include "service/security/PasswordHasher.h"
#include "service/security/RecoverySeal.h"
#include "service/security/Secrets.h"
#include "service/store/AccountStore.h"
#include "service/store/AppStore.h"
#include "service/store/AttemptLimiter.h"
#include "service/store/CatalogStore.h"
#include "service/store/MediaStore.h"
#include "service/store/RecoveryChoiceStore.h"
#include "service/store/ResetGrants.h"
#include "service/store/SessionStore.h"
#include "service/store/TrophyStore.h"
#include "service/work/MemoryBudget.h"

#include <memory>

namespace Service {

// The database with every store over it, and what the endpoints share: the hashing, the
// attempt limits and the memory budget. Opening it opens (or creates) the database file
// and the keys of the attempt limits and of the recovery data.
struct ServiceParts {
    static constexpr std::size_t MIB = 1024 * 1024;

    // Options are converted to base units here: KiB and MiB to bytes, and block minutes to
    // seconds, so 15 minutes becomes 900. The limiter's settings are filled by position, so their
    // order must follow the fields of its settings type.
    ServiceParts(const ServiceOptions& options, const ServiceClock& serviceClock, ServiceLog& serviceLog)
        : clock(serviceClock),
          log(serviceLog),
          hasher(options.hashOps, options.hashMemKib * 1024),
          budget(options.bodyBudgetMib * MIB),
          storage(OpenDatabase(options.database, options.dataDir / "pimapp-service.db", options.walLimitMib * MIB,
                               static_cast<std::size_t>(options.databaseConnections))),
          database(*storage),
          seal(Secrets::KeyFrom(options.dataDir / "recovery.key")),
          accounts(database),
          catalog(database),
          choices(database, seal),
          limiter(database, clock,
                  {options.maxFailures, options.blockMinutes * 60LL, options.maxRecoveryFailures, options.addressBudget,
                   options.nameLoginBudget, options.maxRecoveryTotal, options.beginAddressBudget,
                   options.beginTotalBudget, options.registrationTotalBudget},
                  Secrets::KeyFrom(options.dataDir / "attempts.key")),
          grants(database, clock),
          apps(database),
          media(database),
          sessions(database),
          trophies(database),
          decoys(database, catalog, options.dataDir / "decoys"),
          factory(accounts, catalog, hasher, clock, seal, decoys) {}

    // Clock and log belong to the caller and must outlive this struct.
    const ServiceClock& clock;
    ServiceLog& log;
    PasswordHasher hasher;
    MemoryBudget budget;
    std::unique_ptr<Database> storage;
    // Refers to what `storage` owns, so it must be declared after it.
    Database& database;
    // Needed by both `choices` and `factory`, hence declared ahead of them.
    RecoverySeal seal;
    AccountStore accounts;
    CatalogStore catalog;
    RecoveryChoiceStore choices;
    AttemptLimiter limiter;
    ResetGrants grants;
    AppStore apps;
    MediaStore media;
    SessionStore sessions;
    TrophyStore trophies;
    DecoySource decoys;
    // Last, because it is built from the accounts, catalog, hasher, clock, seal and decoys above.
    AccountFactory factory;
};

}  // namespace Service
