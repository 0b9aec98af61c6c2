/*
 * Checks the two labels of a recommendations screen against the state the test sets up. Each test
 * starts with a wired screen; the one here goes from an empty answer to two maker apps and reads
 * the label texts after each call.
 */
#include "RecommendationsFixture.h"

#include "engagement/RecommendationsTest.h"

#include <gmock/gmock.h>

class RecommendationsTestScreen : public RecommendationsFixture {
protected:
    // The base fixture, and with it engine, is already constructed when this initializer runs.
    PimAppExamples::RecommendationsTest& screen = MakeScreen();

private:
    PimAppExamples::RecommendationsTest& MakeScreen() {
        auto& object = engine.CreateObject("Development screen");
        auto& behaviour = object.AddComponent<PimAppExamples::RecommendationsTest>();
        behaviour.estaActivo = engine.CreateObject("estaActivo", &object).AddComponent<Text>();
        behaviour.hayRecomendaciones = engine.CreateObject("hayRecomendaciones", &object).AddComponent<Text>();
        return behaviour;
    }
};

TEST_F(RecommendationsTestScreen, ItsLabelsTellWhatTheAppManagerAnswers) {
    AnswerRecommendations({200, R"({"s":1000,"list_recom":[]})"});
    screen.Recommendations();
    EXPECT_EQ(screen.hayRecomendaciones->text, "No hay recomendaciones");
    screen.IsActive();
    EXPECT_EQ(screen.estaActivo->text, "No esta activo el panel");
    // Only after Settle is the request counted, so the label above was written without waiting for
    // that check.
    Settle();
    EXPECT_EQ(RecommendationRequests(), 1u);  // asking had its side effect

    UseMakerApps(2);
    wrapper->dataCollected = false;
    screen.Recommendations();
    EXPECT_EQ(screen.hayRecomendaciones->text, "Si hay recomendaciones");
    screen.ShowRecommendatios();
    screen.IsActive();
    EXPECT_EQ(screen.estaActivo->text, "Esta Activo el panel");
}
