#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/toolkit/Text.h"

namespace PimAppExamples {

// A development screen's behaviour for the recommendations and the trophies: its four
// operations are meant for buttons, its two labels tell what the app manager answers.
class RecommendationsTest : public Platform::Behaviour {
public:
    Platform::Ref<Platform::Toolkit::Text> estaActivo;
    Platform::Ref<Platform::Toolkit::Text> hayRecomendaciones;

    void ShowRecommendatios();
    void ShowTrophies();
    void IsActive();
    // Asks RecommendationsAvailable, with its side effects: slots prepared, requests started.
    void Recommendations();
};

}  // namespace PimAppExamples
