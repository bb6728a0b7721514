#pragma once

#include "core/store/Settings.h"
#include "core/store/TextEffectSettings.h"

#include <QLabel>
#include <QTimer>

#include <cstdint>

namespace gw::gui {
class BackgroundTask;
}

namespace gw::gwmon {

// The watermark as the settings being edited would stamp it, on a sample picture: drawn by the
// monitor's own watermark code, off the user-interface thread, a moment after the last change.
class WatermarkPreview final : public QLabel
{
    Q_OBJECT

public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 200;

    explicit WatermarkPreview(QWidget* parent = nullptr);

    void showSettings(const store::Settings& options, std::uint8_t style, const store::TextEffect& effect,
                      const QString& texture);
    bool busy() const;
    // What the last drawing said: "" when the watermark was drawn.
    QString problem() const { return m_problem; }

signals:
    void drawn();

private:
    void draw();

    QTimer m_delay;
    gui::BackgroundTask* m_work = nullptr;
    store::Settings m_options;
    std::uint8_t m_style = 0;
    store::TextEffect m_effect;
    QString m_texture;
    QString m_problem;
    bool m_again = false;
};

} // namespace gw::gwmon
