/*
 * Turns the program's arguments into ServiceOptions and writes the help text, both from one table
 * of flags. Each entry pairs a flag with a function that renders its value and one that reads text
 * into the options, returning false when the text won't do. Parse passes the table to the
 * platform's reader, then checks the rules that span two flags, and its outcome travels in
 * CommandLineResult. The number and list readers write to the options only after the whole text
 * has passed, so a refused value leaves the earlier one in place.
 */
#include "service/options/CommandLine.h"

#include "platform/system/CommandLineTable.h"
#include "service/http/ForwardedFor.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <utility>

namespace Service {

namespace {

using Flag = Platform::CommandLineOption<ServiceOptions>;
using Fault = Platform::CommandLineFault;

// T is deduced from the target and from both bounds, so all three must have one type: hence 1ULL
// and 16ULL for hashOps, and a spelled-out std::size_t where the bounds are plain int literals.
// Both bounds are inclusive.
template <class T>
bool ReadNumber(std::string_view text, T& out, T low, T high) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that doesn't belong to the number and still reports
    // success, so the end check is what refuses "80x". For --port, "70000" fits an int but exceeds
    // 65535, and a number too big for T comes back as an error. Leading spaces and a plus sign are
    // refused too, as is a minus sign where T is unsigned.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
        return false;
    }
    out = value;
    return true;
}

// Comma-separated addresses, each kept in its canonical spelling, as the server compares them.
bool ReadAddresses(std::string_view text, std::vector<std::string>& out) {
    // Filled aside, so that a bad address late in the list leaves `out` as it was.
    std::vector<std::string> addresses;
    while (!text.empty()) {
        const auto comma = text.find(',');
        const auto address = CanonicalAddress(text.substr(0, comma));
        if (!address) return false;
        addresses.push_back(*address);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    // Empty text never enters the loop and is refused here, so the flag can't be used to empty the
    // list.
    if (addresses.empty()) return false;
    out = std::move(addresses);
    return true;
}

std::string Joined(const std::vector<std::string>& addresses) {
    std::string text;
    for (const auto& address : addresses) text += (text.empty() ? "" : ",") + address;
    return text.empty() ? "none" : text;
}

// Each a web origin as browsers send it: a scheme, a host and maybe a port, nothing after.
bool ReadOrigins(std::string_view text, std::vector<std::string>& out) {
    std::vector<std::string> origins;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        const std::string_view origin = text.substr(start, end - start);
        // Offset of the first character after the scheme, with 0 standing for no accepted scheme.
        // The match is on lower case only.
        const std::size_t host = origin.starts_with("https://") ? 8 : origin.starts_with("http://") ? 7 : 0;
        if (host == 0 || origin.size() == host || origin.find_first_of("/ \t?#", host) != std::string_view::npos)
            return false;
        origins.emplace_back(origin);
        start = end + 1;
    }
    out = std::move(origins);
    return true;
}

std::string Path(const std::optional<std::filesystem::path>& path) { return path ? path->string() : "none"; }

// The one place that ties a flag to its field, so Parse and Help can't disagree about which flags
// exist. The table is built at the first call and lives until the program ends, which keeps the
// spans over it valid. The `token` and `database` fields have no entry here, so no argument sets
// them.
const std::vector<Flag>& Flags() {
    // An entry holds the flag, the label of its argument, its help text, the function that renders
    // the value and the one that reads it. Setters written as `(o.field = v, true)` assign and
    // report success whatever the text is, so a path that doesn't exist isn't noticed at this
    // stage. The numeric limits are in the flag's own unit: --hash-mem-kib ends at 4 * 1024 * 1024
    // KiB, which is 4 GiB, and --block-minutes at 7 * 24 * 60 = 10080, a week.
    static const std::vector<Flag> flags = {
        {"--host", "ADDRESS", "address both listeners bind to", [](const auto& o) { return o.host; },
         [](auto& o, const auto& v) { return (o.host = v, true); }},
        {"--port", "N", "HTTPS port of the service (0: any free port)",
         [](const auto& o) { return std::to_string(o.port); },
         [](auto& o, const auto& v) { return ReadNumber(v, o.port, 0, 65535); }},
        {"--probe-port", "N", "plain-HTTP port of the connectivity probe (0: any free port)",
         [](const auto& o) { return std::to_string(o.probePort); },
         [](auto& o, const auto& v) { return ReadNumber(v, o.probePort, 0, 65535); }},
        {"--data-dir", "DIR", "where the database and the development certificate live",
         [](const auto& o) { return o.dataDir.string(); },
         [](auto& o, const auto& v) { return (o.dataDir = v, true); }},
        {"--config", "FILE", "settings file holding the app token", [](const auto& o) { return o.configFile.string(); },
         [](auto& o, const auto& v) { return (o.configFile = v, true); }},
        {"--seed", "FILE", "content loaded into a new database", [](const auto& o) { return o.seedFile.string(); },
         [](auto& o, const auto& v) { return (o.seedFile = v, true); }},
        {"--cert", "FILE", "certificate chain to serve instead of the development one (with --key)",
         [](const auto& o) { return Path(o.certificateFile); },
         [](auto& o, const auto& v) { return (o.certificateFile = v, true); }},
        {"--key", "FILE", "private key of --cert", [](const auto& o) { return Path(o.privateKeyFile); },
         [](auto& o, const auto& v) { return (o.privateKeyFile = v, true); }},
        {"--ca-out", "FILE", "also write the development authority's certificate here, for clients to trust",
         [](const auto& o) { return Path(o.caOut); }, [](auto& o, const auto& v) { return (o.caOut = v, true); }},
        {"--public-url", "URL", "address clients reach the service at, for picture links",
         [](const auto&) { return std::string("https://HOST:PORT"); },
         [](auto& o, const auto& v) {
             // The && assigns only once the scheme has matched, so a refused URL leaves publicUrl
             // unchanged. The rendering function above shows a fixed pattern because the field is
             // empty by default, which stands for the listener's own address.
             return (v.starts_with("https://") || v.starts_with("http://")) && (o.publicUrl = v, true);
         }},
        {"--web-origins", "LIST", "comma-separated origins of web pages that may call the service",
         [](const auto& o) {
             // Joined with bare commas, the form ReadOrigins takes; "none" is for display only and
             // would be refused as a value.
             std::string list;
             for (const auto& origin : o.webOrigins) {
                 if (!list.empty()) list += ',';
                 list += origin;
             }
             return list.empty() ? std::string("none") : list;
         },
         [](auto& o, const auto& v) { return ReadOrigins(v, o.webOrigins); }},
        {"--hash-ops", "N", "Argon2id passes per password or answer hash",
         [](const auto& o) { return std::to_string(o.hashOps); },
         [](auto& o, const auto& v) { return ReadNumber(v, o.hashOps, 1ULL, 16ULL); }},
        {"--hash-mem-kib", "N", "Argon2id memory per hash in KiB (at least 8)",
         [](const auto& o) { return std::to_string(o.hashMemKib); },
         [](auto& o, const auto& v) { return ReadNumber<std::size_t>(v, o.hashMemKib, 8, 4 * 1024 * 1024); }},
        {"--max-failures", "N", "wrong passwords that block a user name for one client address",
         [](const auto& o) { return std::to_string(o.maxFailures); },
         [](auto& o, const auto& v) { return ReadNumber(v, o.maxFailures, 1, 1000); }},
        {"--block-minutes", "N", "how long such a block lasts",
         [](const auto& o) { return std::to_string(o.blockMinutes); },
         [](auto& o, const auto& v) { return ReadNumber(v, o.blockMinutes, 1, 7 * 24 * 60); }},
        {"--max-recovery-failures", "N", "wrong recovery answers a day that block an account's recovery",
         [](const auto& o) { return std::to_string(o.maxRecoveryFailures); },
         [](auto& o, const auto& v) { return ReadNumber(v, o.maxRecoveryFailures, 1, 1000); }},
        {"--address-budget", "N",
         "logins, recoveries and resets (right or wrong) and registrations per client address "
         "and block period",
         [](const auto& o) { return std::to_string(o.addressBudget); },
         [](auto& o, const auto& v) { return ReadNumber(v, o.addressBudget, 1, 100000); }},
        {"--name-budget", "N", "wrong passwords per user name and block period from addresses new to it",
         [](const auto& o) { return std::to_string(o.nameLoginBudget); },
         [](auto& o, const auto& v) { return ReadNumber(v, o.nameLoginBudget, 1, 100000); }},
        {"--max-recovery-total", "N", "wrong recovery answers that close an account's recovery until it signs in",
         [](const auto& o) { return std::to_string(o.maxRecoveryTotal); },
         [](auto& o, const auto& v) { return ReadNumber(v, o.maxRecoveryTotal, 1, 1000); }},
        {"--begin-budget", "N", "recovery starts per client address and block period",
         [](const auto& o) { return std::to_string(o.beginAddressBudget); },
         [](auto& o, const auto& v) { return ReadNumber(v, o.beginAddressBudget, 1, 100000); }},
        {"--begin-total", "N", "recovery starts per block period from all addresses",
         [](const auto& o) { return std::to_string(o.beginTotalBudget); },
         [](auto& o, const auto& v) { return ReadNumber(v, o.beginTotalBudget, 1, 10000000); }},
        {"--registration-total", "N", "registrations per block period from all addresses",
         [](const auto& o) { return std::to_string(o.registrationTotalBudget); },
         [](auto& o, const auto& v) { return ReadNumber(v, o.registrationTotalBudget, 1, 10000000); }},
        {"--threads", "N", "request threads (a request holds one only while it is worked on)",
         [](const auto& o) { return std::to_string(o.threads); },
         [](auto& o, const auto& v) { return ReadNumber(v, o.threads, 1, 1024); }},
        {"--hash-threads", "N", "threads hashing passwords and answers, each with --hash-mem-kib",
         [](const auto& o) { return std::to_string(o.hashThreads); },
         [](auto& o, const auto& v) { return ReadNumber(v, o.hashThreads, 1, 256); }},
        {"--max-body-mib", "N", "largest session report body in MiB (other forms: 64 KiB)",
         [](const auto& o) { return std::to_string(o.maxBodyMib); },
         [](auto& o, const auto& v) { return ReadNumber<std::size_t>(v, o.maxBodyMib, 1, 1024); }},
        {"--body-budget-mib", "N", "request bodies and reports being read, in memory at once, in MiB",
         [](const auto& o) { return std::to_string(o.bodyBudgetMib); },
         [](auto& o, const auto& v) { return ReadNumber<std::size_t>(v, o.bodyBudgetMib, 1, 65536); }},
        {"--wal-limit-mib", "N", "size of the database's write-ahead log at which it is emptied, in MiB",
         [](const auto& o) { return std::to_string(o.walLimitMib); },
         [](auto& o, const auto& v) { return ReadNumber<std::size_t>(v, o.walLimitMib, 1, 65536); }},
        {"--database-connections", "N", "reading connections to PostgreSQL, when the settings name a server",
         [](const auto& o) { return std::to_string(o.databaseConnections); },
         [](auto& o, const auto& v) { return ReadNumber(v, o.databaseConnections, 1, 1000); }},
        {"--max-connections", "N", "open connections of all clients together",
         [](const auto& o) { return std::to_string(o.maxConnections); },
         [](auto& o, const auto& v) { return ReadNumber(v, o.maxConnections, 16, 1000000); }},
        {"--connections-per-address", "N", "open connections of one client address",
         [](const auto& o) { return std::to_string(o.connectionsPerAddress); },
         [](auto& o, const auto& v) { return ReadNumber(v, o.connectionsPerAddress, 1, 100000); }},
        {"--trusted-proxies", "ADDRESS,...", "balancers whose X-Forwarded-For names the client (none)",
         [](const auto& o) { return Joined(o.trustedProxies); },
         [](auto& o, const auto& v) { return ReadAddresses(v, o.trustedProxies); }},
        {"--idle-seconds", "N", "a connection that sends nothing for this long is closed",
         [](const auto& o) { return std::to_string(o.idleSeconds); },
         [](auto& o, const auto& v) { return ReadNumber(v, o.idleSeconds, 1, 3600); }},
    };
    return flags;
}

// Words a fault for the person at the terminal. A fault with the option --port and the value 70000
// reads "unusable value for --port: 70000".
std::string Refusal(const Fault& fault) {
    switch (fault.kind) {
        case Fault::Kind::UnknownOption: return "unknown option " + fault.option + " (see --help)";
        case Fault::Kind::MissingValue: return fault.option + " needs " + std::string(fault.argument);
        case Fault::Kind::ValueForASwitch: return fault.option + " takes no value";
        // Leaves the switch for the return below it. With no default label, a kind added later
        // without its own case would also be reported as an unusable value.
        case Fault::Kind::UnusableValue: break;
    }
    return "unusable value for " + fault.option + ": " + fault.value;
}

}  // namespace

// Callers must look at `showHelp` and `error` before using `options`, which is filled in place and
// may hold part of the arguments when reading fails. An empty `error` without `showHelp` means the
// options can be used.
CommandLineResult CommandLine::Parse(const std::vector<std::string>& arguments) {
    CommandLineResult result;
    const auto reading = Platform::ReadCommandLine(std::span<const Flag>(Flags()), arguments, result.options);
    result.showHelp = reading.help;
    // Help comes before any complaint: when it is asked for, `error` stays empty even if other
    // arguments are wrong.
    if (reading.help) return result;
    if (reading.fault) {
        // The checks form one chain, so at most one error is reported, and the rules about pairs
        // of flags are looked at only when the reading itself had no fault.
        result.error = Refusal(*reading.fault);
    } else if (result.options.certificateFile.has_value() != result.options.privateKeyFile.has_value()) {
        // Comparing the two has_value() results with != is true when exactly one file is given;
        // both or neither pass.
        result.error = "--cert and --key go together";
    } else if (result.options.certificateFile && result.options.caOut) {
        // At this point the certificate and key are either both set or both absent, so testing the
        // certificate alone is enough.
        result.error = "--ca-out writes the development authority, which --cert replaces";
    }
    return result;
}

std::string CommandLine::Help() {
    const std::string text =
        "Usage: pimapp-service [OPTION...]\n"
        "The maker's web service for local runs: the app's API over HTTPS under /wsmobile/v1,\n"
        "and the connectivity probe over plain HTTP. The app token comes from the settings\n"
        "file (--config), a JSON object with the member \"token\" (40 lowercase hex digits);\n"
        "its member \"database\", a PostgreSQL connection string, keeps the data there instead\n"
        "of the SQLite file in the data directory.\n"
        "Stops cleanly on SIGINT and SIGTERM.\n\nOptions:\n";
    // Only the table is passed, not the options of a run, so the text can't reflect arguments
    // given alongside --help.
    return text + Platform::CommandLineHelp(std::span<const Flag>(Flags()), 26);
}

}  // namespace Service
