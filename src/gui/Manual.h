#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace gw::gui {

// The installed manual (share/gleanwell/manual, a page per program) opened with the desktop's
// browser at a window's part of its page: "使用说明" and F1. Says so when the manual is not there.
void openManual(QWidget* parent, const QString& program, const QString& section = {});

// F1 in the window (and its children) opens its part of the manual: the one section() names
// when pressed (a window of tabs tells which tab is shown).
void bindManualKey(QWidget* window, const QString& program, std::function<QString()> section);

} // namespace gw::gui
