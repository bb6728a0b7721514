#pragma once

#include "core/text/Language.h"

namespace gw::gui {

// The language the windows speak: [Collector] Language, else the desktop's (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG).
text::Language chosenLanguage();

// Installs the windows' translation for the language and Qt's own (message boxes, file dialogs),
// in place of the ones installed before. False when a translation is not found: its texts then
// stay in the language they are written in (Chinese for ours, English for Qt's).
bool loadTranslations(text::Language language);

// The language loaded last; Chinese before any.
text::Language language();

} // namespace gw::gui
