/*
 * Checks how the two singleton helpers find, create, initialise and forget their instance. The
 * component version depends on engine state: whether an instance is bound, how many exist, whether
 * there is an app manager and whether the app is quitting. Its tests read the Init count and the
 * log to tell which path an access took. The plain version is checked by counting constructions.
 */
#include "core/KelvoMonoSingleton.h"
#include "core/KelvoSingleton.h"
#include "core/PimApp.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

using Kelvo::Framework::Utils::KelvoMonoSingleton;
using Kelvo::Framework::Utils::KelvoSingleton;
using ::testing::ElementsAre;

namespace Sample {

class Manager : public KelvoMonoSingleton<Manager> {
public:
    int inits = 0;
    void Init() override { ++inits; }
};

// Asks for the manager while the app quits, after the manager has heard of it.
class LateQuitter : public Platform::Behaviour {
public:
    // Starts as a non-null marker that is never dereferenced, so finding null later proves that
    // OnAppQuit ran and was given null.
    Manager* seen = reinterpret_cast<Manager*>(1);
    void OnAppQuit() override { seen = Manager::Instance(); }
};

}  // namespace Sample

using Sample::Manager;

class Singleton : public Testing::EngineFixture {};

TEST_F(Singleton, ASceneInstanceBindsItselfAndIsInitialisedOnce) {
    auto& m = engine.CreateObject("m").AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), &m);
    EXPECT_EQ(Manager::Instance(), &m);
    EXPECT_EQ(m.inits, 1);
    EXPECT_TRUE(log.Lines().empty());
}

// Adding the component already runs Init once, as it does for a scene instance; the accessor then
// runs it again on what it has made.
TEST_F(Singleton, TheAccessorCreatesAMissingInstanceAndInitialisesItTwice) {
    Manager* m = Manager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject().name(), "Instance of Sample.Manager");
    EXPECT_EQ(m->inits, 2);
    EXPECT_EQ(Manager::Instance(), m);
}

// Below the app manager, the made manager moves with it into every later scene.
TEST_F(Singleton, TheAccessorHangsAMadeInstanceBelowTheAppManagerOnceThereIsOne) {
    Manager* early = Manager::Instance();
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(early->gameObject().parent(), nullptr);
    // The early instance has to go, or the accessor would return it again and never make one below
    // the app manager.
    engine.Destroy(early->gameObject());
    engine.Step(0.1f);

    auto& app = engine.CreateObject("PimApp").AddComponent<Kelvo::Framework::Managers::PimApp>();
    Manager* made = Manager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().parent(), &app.gameObject());
    engine.RegisterScene(1, "Next", [](Platform::Engine&) {});
    engine.LoadScene(1);
    EXPECT_EQ(Manager::Instance(), made);
}

TEST_F(Singleton, DuplicatesReportAnErrorWhileNothingIsBound) {
    auto& first = engine.CreateObject("first").AddComponent<Manager>();
    auto& second = engine.CreateObject("second").AddComponent<Manager>();
    auto& third = engine.CreateObject("third").AddComponent<Manager>();
    EXPECT_EQ(first.inits, 1);
    EXPECT_EQ(second.inits, 0);  // a duplicate stays alive and unbound
    // Removing the third leaves two candidates and no binding, so the next access has to search
    // and finds more than one.
    engine.Destroy(third.gameObject());
    engine.Step(0.1f);  // destroying any instance unbinds the bound one
    EXPECT_EQ(Manager::BoundInstance(), nullptr);

    EXPECT_EQ(Manager::Instance(), &first);
    EXPECT_THAT(log.Texts(),
                ElementsAre("[Singleton Sample.Manager] Something went wrong, more than 1 instance found!"));
    EXPECT_EQ(first.inits, 1);  // no Init on that path
    EXPECT_EQ(Manager::Instance(), &first);
    // The first access bound the instance it chose, so the second one doesn't search and adds no
    // further error.
    EXPECT_EQ(log.Lines().size(), 1u);
}

// With a single instance left the search succeeds silently, but unlike the path with several
// candidates it runs Init again, which brings the count to 2.
TEST_F(Singleton, DestroyingAnUnboundDuplicateMakesTheNextAccessFindAndInitTheRealOne) {
    auto& real = engine.CreateObject("real").AddComponent<Manager>();
    auto& dup = engine.CreateObject("dup").AddComponent<Manager>();
    engine.Destroy(dup.gameObject());
    engine.Step(0.1f);
    EXPECT_EQ(Manager::Instance(), &real);
    EXPECT_EQ(real.inits, 2);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Singleton, NoInstanceOnceTheAppQuits) {
    engine.CreateObject("m").AddComponent<Manager>();
    auto& late = engine.CreateObject("late").AddComponent<Sample::LateQuitter>();
    engine.Quit();
    EXPECT_EQ(late.seen, nullptr);  // the object still existed then
    EXPECT_EQ(Manager::Instance(), nullptr);
    const std::string warning =
        "[Singleton] Instance 'Sample.Manager' already destroyed on application quit. Won't create again - returning "
        "null.";
    // One warning comes from the access inside OnAppQuit, the other from the access after Quit
    // returned.
    EXPECT_EQ(log.Count(warning), 2u);
}

// The quitting flag is static and would outlive its engine, so starting a new engine has to reset
// it before the accessor can create anything.
TEST_F(Singleton, ANewRunStartsWithFreshStaticState) {
    engine.Quit();
    Testing::TempDir dir;
    Platform::Engine next(Platform::EngineConfig{dir.path(), dir.path()});
    EXPECT_FALSE(Manager::applicationIsQuitting());
    EXPECT_NE(Manager::Instance(), nullptr);
}

namespace {
struct Plain {
    static inline int made = 0;
    Plain() { ++made; }
};
}  // namespace

TEST(PlainSingleton, MadeOnFirstUseAndAnewAfterDestroy) {
    // The counter is static, so it is reset to keep the count independent of earlier uses.
    Plain::made = 0;
    Plain& a = KelvoSingleton<Plain>::Instance();
    EXPECT_EQ(&KelvoSingleton<Plain>::Instance(), &a);
    KelvoSingleton<Plain>::Destroy();
    (void)KelvoSingleton<Plain>::Instance();
    EXPECT_EQ(Plain::made, 2);
    KelvoSingleton<Plain>::Destroy();
}
