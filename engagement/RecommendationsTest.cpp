/*
 * Passes button presses on to the app manager's static calls and writes two of the answers into
 * labels.
 */
#include "engagement/RecommendationsTest.h"

#include "core/PimApp.h"

namespace PimAppExamples {

using Kelvo::Framework::Managers::PimApp;

void RecommendationsTest::ShowRecommendatios() { PimApp::ShowRecommendations(); }

void RecommendationsTest::ShowTrophies() { PimApp::ShowTrophies(); }

void RecommendationsTest::IsActive() {
    if (estaActivo)
        estaActivo->text = PimApp::ishowingRecommendations() ? "Esta Activo el panel" : "No esta activo el panel";
}

void RecommendationsTest::Recommendations() {
    // Asked before the label is tested, so the side effects happen even without a label.
    const bool available = PimApp::RecommendationsAvailable();
    if (hayRecomendaciones) hayRecomendaciones->text = available ? "Si hay recomendaciones" : "No hay recomendaciones";
}

}  // namespace PimAppExamples
