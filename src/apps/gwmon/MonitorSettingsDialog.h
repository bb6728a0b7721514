#pragma once

#include "core/store/Settings.h"
#include "core/store/TextEffectSettings.h"

#include <QDialog>

#include <cstdint>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTreeWidget;

namespace gw::gwmon {

class WatermarkPreview;

// "网站监视参数设置": the monitor's periods and start flags, start at login, and the watermark
// with a preview. "应用" writes only the keys shown here, into the settings file as it is at
// that moment, so what another program changed meanwhile stays.
class MonitorSettingsDialog final : public QDialog
{
    Q_OBJECT

public:
    static constexpr const char* kPictureFilter
        = "All (*.gif *.jpg *.jpeg *.bmp *.png);;CompuServe GIF Image (*.gif);;JPEG Image File (*.jpg);;"
          "JPEG Image File (*.jpeg);;Bitmaps (*.bmp);;PNG Image File (*.png)";

    explicit MonitorSettingsDialog(QWidget* parent = nullptr);

    // False, with the reason shown, when a value cannot be taken (nothing is written then).
    bool save();
    // Opens the font and effect dialog.
    void chooseFont();

    QTreeWidget* pageTree() const { return m_tree; }
    QStackedWidget* stack() const { return m_stack; }
    QCheckBox* autostartBox() const { return m_autostart; }
    QCheckBox* autoDownloadBox() const { return m_autoDownload; }
    QSpinBox* downloadDelay() const { return m_downloadDelay; }
    QSpinBox* downloadTries() const { return m_downloadTries; }
    QSpinBox* retryDelay() const { return m_retryDelay; }
    QCheckBox* autoUploadBox() const { return m_autoUpload; }
    QSpinBox* uploadDelay() const { return m_uploadDelay; }
    QCheckBox* autoScoutBox() const { return m_autoScout; }
    QSpinBox* scoutDelay() const { return m_scoutDelay; }
    QRadioButton* waterOn() const { return m_waterOn; }
    QRadioButton* waterOff() const { return m_waterOff; }
    QComboBox* alignBox() const { return m_align; }
    QLineEdit* xEdit() const { return m_x; }
    QLineEdit* yEdit() const { return m_y; }
    QLineEdit* textEdit() const { return m_text; }
    QLineEdit* pictureEdit() const { return m_picture; }
    QPushButton* pictureButton() const { return m_choosePicture; }
    QSpinBox* alphaBox() const { return m_alpha; }
    QSpinBox* jpegBox() const { return m_jpeg; }
    QPushButton* applyButton() const { return m_apply; }
    WatermarkPreview* preview() const { return m_preview; }

    // The font and effects as they will be saved (the font dialog changes them).
    store::Settings& workingOptions() { return m_options; }
    std::uint8_t& workingStyle() { return m_style; }
    store::TextEffect& workingEffect() { return m_effect; }
    void setTexture(const QString& file) { m_texture = file; }

private:
    QWidget* makeBasicPage();
    QWidget* makeDownloadPage();
    QWidget* makeUploadPage();
    QWidget* makeWatchPage();
    QWidget* makeWatermarkPage();
    void fill();
    // The watermark keys as the controls show them; false when X or Y is no decimal integer.
    bool readWatermark(store::Settings& options, QString* error) const;
    void updatePreview();

    store::Settings m_options;
    std::uint8_t m_style = 0;
    store::TextEffect m_effect;
    QString m_texture; // a texture picture chosen, copied into the home on "应用"

    QTreeWidget* m_tree = nullptr;
    QStackedWidget* m_stack = nullptr;
    QCheckBox* m_autostart = nullptr;
    QCheckBox* m_autoDownload = nullptr;
    QSpinBox* m_downloadDelay = nullptr;
    QSpinBox* m_downloadTries = nullptr;
    QSpinBox* m_retryDelay = nullptr;
    QCheckBox* m_autoUpload = nullptr;
    QSpinBox* m_uploadDelay = nullptr;
    QCheckBox* m_autoScout = nullptr;
    QSpinBox* m_scoutDelay = nullptr;
    QRadioButton* m_waterOn = nullptr;
    QRadioButton* m_waterOff = nullptr;
    QComboBox* m_align = nullptr;
    QLineEdit* m_x = nullptr;
    QLineEdit* m_y = nullptr;
    QLineEdit* m_text = nullptr;
    QPushButton* m_font = nullptr;
    QLineEdit* m_picture = nullptr;
    QPushButton* m_choosePicture = nullptr;
    QSpinBox* m_alpha = nullptr;
    QSpinBox* m_jpeg = nullptr;
    QPushButton* m_apply = nullptr;
    WatermarkPreview* m_preview = nullptr;
};

} // namespace gw::gwmon
