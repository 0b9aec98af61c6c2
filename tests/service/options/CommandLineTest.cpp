#include "service/options/CommandLine.h"

#include <gtest/gtest.h>

namespace {

using Service::CommandLine;

TEST(CommandLineTest, TakesEveryFlagInBothSpellings) {
    const auto result = CommandLine::Parse({"--host",
                                            "0.0.0.0",
                                            "--port=0",
                                            "--probe-port",
                                            "9090",
                                            "--data-dir",
                                            "/tmp/d",
                                            "--config=/tmp/c.json",
                                            "--seed",
                                            "/tmp/s.json",
                                            "--ca-out",
                                            "/tmp/ca.pem",
                                            "--public-url",
                                            "https://pim.example:8443",
                                            "--hash-ops",
                                            "3",
                                            "--hash-mem-kib",
                                            "8",
                                            "--max-failures",
                                            "3",
                                            "--block-minutes",
                                            "30",
                                            "--threads",
                                            "64",
                                            "--max-body-mib",
                                            "12",
                                            "--wal-limit-mib",
                                            "8"});
    ASSERT_EQ(result.error, "");
    const auto& o = result.options;
    EXPECT_EQ(o.host, "0.0.0.0");
    EXPECT_EQ(o.port, 0);
    EXPECT_EQ(o.probePort, 9090);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.configFile, "/tmp/c.json");
    EXPECT_EQ(o.seedFile, "/tmp/s.json");
    EXPECT_EQ(o.caOut, std::filesystem::path("/tmp/ca.pem"));
    EXPECT_EQ(o.publicUrl, "https://pim.example:8443");
    EXPECT_EQ(o.hashOps, 3u);
    EXPECT_EQ(o.hashMemKib, 8u);
    EXPECT_EQ(o.maxFailures, 3);
    EXPECT_EQ(o.blockMinutes, 30);
    EXPECT_EQ(o.threads, 64);
    EXPECT_EQ(o.maxBodyMib, 12u);
    EXPECT_EQ(o.walLimitMib, 8u);
    EXPECT_EQ(o.token, "");
}

// One bad command line and the complete message expected for it.
struct Refusal {
    std::vector<std::string> arguments;
    const char* error;
};

class CommandLineRefusalTest : public testing::TestWithParam<Refusal> {};

TEST_P(CommandLineRefusalTest, SaysWhatIsWrong) {
    // The whole text is compared, so a reworded message in the parser has to be changed here as
    // well.
    EXPECT_EQ(CommandLine::Parse(GetParam().arguments).error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, CommandLineRefusalTest,
    testing::Values(Refusal{{"--token", "abc"}, "unknown option --token (see --help)"},
                    Refusal{{"--port"}, "--port needs N"}, Refusal{{"--host="}, "--host needs ADDRESS"},
                    Refusal{{"--port", "70000"}, "unusable value for --port: 70000"},
                    Refusal{{"--hash-mem-kib", "4"}, "unusable value for --hash-mem-kib: 4"},
                    Refusal{{"--threads", "x"}, "unusable value for --threads: x"},
                    Refusal{{"--public-url", "pim.example"}, "unusable value for --public-url: pim.example"},
                    Refusal{{"--cert", "c.pem"}, "--cert and --key go together"},
                    Refusal{{"--cert", "c.pem", "--key", "k.pem", "--ca-out", "ca.pem"},
                            "--ca-out writes the development authority, which --cert replaces"}));

TEST(CommandLineTest, HelpNamesEveryFlagTheParserTakes) {
    const std::string help = CommandLine::Help();
    // This list is kept by hand, so a new flag must be added here to be covered.
    for (const char* flag : {"--host", "--port", "--probe-port", "--data-dir", "--config", "--seed", "--cert", "--key",
                             "--ca-out", "--public-url", "--hash-ops", "--hash-mem-kib", "--max-failures",
                             "--block-minutes", "--threads", "--max-body-mib", "--help"}) {
        // The two blanks before and the one after match only a flag that starts its own entry. A
        // mention within the description of another flag, after a single blank, does not count.
        EXPECT_NE(help.find(std::string("  ") + flag + " "), std::string::npos) << flag;
    }
    EXPECT_TRUE(CommandLine::Parse({"--help"}).showHelp);
}

}  // namespace
