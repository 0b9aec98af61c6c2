// The terms panel sizes its pages without the font; the desktop's font must never need
// more height than it gives, or the end of a text could not be scrolled to.
#include "catalog/LabelFit.h"
#include "platform/backends/sdl/SdlFonts.h"
#include "platform/graphics/TextLayout.h"
#include "platform/log/Log.h"
#include "platform/toolkit/Text.h"

#include <gtest/gtest.h>

using Kelvo::Framework::UI::LabelFit;
using namespace Platform;

// Lays each text out with the real font and compares the lowest edge drawn with the height
// LabelFit gives. The 3 sizes, 3 widths and 6 texts make 54 cases.
TEST(LabelFitAgainstTheFont, NeverShorterThanTheDrawnText) {
    Log log;
    SdlFonts fonts(SdlFonts::DefaultPath(), log);
    ASSERT_TRUE(fonts.loaded());
    // Wide capitals, accents, Cyrillic, digits, blank lines and an empty text: each can make an
    // estimate made without the font go wrong in its own way.
    const char* texts[] = {
        ("Condiciones de uso\n\nEste juego es para niños y niñas y lo usan con un adulto. La cuenta guarda el nombre "
         "de usuario, la edad y el progreso del juego."),
        "WWWWWWWW MMMMMMMM WWWWWWWW MMMMMMMM WWWWWWWW MMMMMMMM WWWWWWWW MMMMMMMM WWWWWWWW MMMMMMMM",
        "Політика конфіденційності: ми зберігаємо лише те, що потрібно для гри — ім’я користувача, вік і пароль.",
        "Avis de confidentialité\n\nNous ne gardons que le nécessaire pour jouer : ton nom d'utilisateur, ton âge.",
        "1234567890 0987654321 1234567890 0987654321 1234567890 0987654321 1234567890",
        "",
    };
    for (const int size : {18, 22, 30})
        for (const float width : {200.0f, 500.0f, 700.0f})
            for (const char* text : texts) {
                Toolkit::Text label;
                label.text = text;
                label.fontSize = size;
                const auto measure = [&](const TextRun& run, std::string_view piece) {
                    return fonts.Measure(piece, size, run.bold, run.italic);
                };
                const float line = fonts.LineHeight(size);
                float drawn = 0.0f;
                for (const auto& piece : TextLayout::Lay(TextMarkup::Parse(text, label.color), measure, line,
                                                         {width, 0.0f}, TextAnchor::UpperLeft, true))
                    drawn = std::max(drawn, piece.at.y + line);
                // Too much height is accepted, too little is not.
                EXPECT_GE(LabelFit::HeightOf(label, width), drawn) << size << " " << width << " " << text;
            }
}
