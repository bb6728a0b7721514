#pragma once

#include <string>

class QComboBox;

namespace gw::gui {

// The encodings a rule or a forum may name, first the automatic one: the box shows it in the
// windows' language and stores it as the core spells it ("自动识别") in any language. A stored
// name not among them is added when chosen, so saving keeps it.
void fillCharsets(QComboBox* box);
void chooseCharset(QComboBox* box, const std::string& charset);
std::string chosenCharset(const QComboBox* box);

} // namespace gw::gui
