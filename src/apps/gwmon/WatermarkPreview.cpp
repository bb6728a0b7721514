/*
 * Turns edited settings into a stamped sample picture in two hops: showSettings() stores the
 * settings and restarts a single-shot timer, and draw() hands copies of them to a background task
 * when the timer fires. The task stamps a generated landscape and returns a closure that puts the
 * picture, or the problem text, on the label. A request that meets an occupied task is remembered
 * in m_again, and the finished handler then draws once more from the newest settings. drawn() is
 * therefore held back until no repeat is owed.
 */
#include "WatermarkPreview.h"

#include "core/store/Home.h"
#include "core/watermark/WaterSettings.h"
#include "core/watermark/Watermarker.h"
#include "gui/BackgroundTask.h"

#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <exception>

namespace gw::gwmon {

namespace {

constexpr int kDelayMs = 250;

// A landscape of sorts, so that both light and dark watermarks can be judged.
std::string samplePicture()
{
    QImage image(WatermarkPreview::kWidth, WatermarkPreview::kHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, WatermarkPreview::kHeight);
    sky.setColorAt(0, QColor(0x6a, 0xa9, 0xe0));
    sky.setColorAt(1, QColor(0xe8, 0xf1, 0xfa));
    painter.fillRect(image.rect(), sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x3c, 0x7a, 0x3f));
    painter.drawEllipse(QPoint(80, 230), 170, 90);
    painter.setBrush(QColor(0x2e, 0x5e, 0x31));
    painter.drawEllipse(QPoint(260, 240), 150, 80);
    painter.setBrush(QColor(0xf5, 0xd0, 0x4a));
    painter.drawEllipse(QPoint(250, 50), 22, 22);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return bytes.toStdString();
}

} // namespace

WatermarkPreview::WatermarkPreview(QWidget* parent)
    : QLabel(parent)
    , m_work(new gui::BackgroundTask(this))
{
    // One extra pixel on each side holds the box frame: 322 x 202 around a 320 x 200 picture.
    setFixedSize(kWidth + 2, kHeight + 2);
    setFrameShape(QFrame::Box);
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    m_delay.setSingleShot(true);
    m_delay.setInterval(kDelayMs);
    connect(&m_delay, &QTimer::timeout, this, &WatermarkPreview::draw);
    connect(m_work, &gui::BackgroundTask::finished, this, [this] {
        if (m_again) {
            m_again = false;
            draw();
            return;
        }
        emit drawn();
    });
}

void WatermarkPreview::showSettings(const store::Settings& options, std::uint8_t style, const store::TextEffect& effect,
                                    const QString& texture)
{
    m_options = options;
    m_style = style;
    m_effect = effect;
    m_texture = texture;
    m_delay.start();
}

bool WatermarkPreview::busy() const
{
    return m_delay.isActive() || m_work->busy() || m_again;
}

void WatermarkPreview::draw()
{
    // The settings are copied into the closure because showSettings() may replace the members
    // while the task is still running.
    const bool started = m_work->run([options = m_options, style = m_style, effect = m_effect, texture = m_texture,
                                      this]() -> std::function<void()> {
        QString problem;
        QImage result;
        try {
            watermark::Watermarker water;
            const auto home = store::Home::path();
            problem = QString::fromStdString(watermark::configureWatermark(water, options, style, effect, home));
            // Must follow configureWatermark(), so that a texture just picked overrides the
            // configured one; an empty name leaves that one in place.
            if (!texture.isEmpty())
                water.textureFile = texture.toStdString();
            water.loadFromBlob(samplePicture(), ".jpg");
            water.createWater();
            const std::string png = water.saveTopngStream();
            result.loadFromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()), "PNG");
        } catch (const std::exception& e) {
            problem = QString::fromUtf8(e.what());
        }
        // Widgets and QPixmap belong to the user-interface thread, so the work returns this
        // closure instead of touching the label itself.
        return [this, problem, result] {
            m_problem = problem;
            if (result.isNull())
                setText(problem);
            else
                setPixmap(QPixmap::fromImage(result));
            setToolTip(problem);
        };
    });
    // However many requests are refused during one run, a single flag remembers them, and one
    // redraw covers them all.
    if (!started)
        m_again = true;
}

} // namespace gw::gwmon
