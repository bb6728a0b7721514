#include "FlagBox.h"

#include "core/text/SetText.h"
#include "gui/Text.h"

#include <QCheckBox>
#include <QHBoxLayout>

namespace gw::gwcollect {

FlagBox::FlagBox(const QString& title, std::vector<std::pair<QString, std::uint16_t>> flags, Read read, Write write,
                 QWidget* parent)
    : QGroupBox(title, parent)
    , m_read(read)
    , m_write(write)
{
    auto* layout = new QHBoxLayout(this);
    for (const auto& [label, bit] : flags) {
        auto* box = new QCheckBox(label);
        layout->addWidget(box);
        m_boxes.emplace_back(box, bit);
    }
    layout->addStretch();
}

void FlagBox::load(const std::string& text)
{
    // The whole value is kept, including bits that have no box, so that text can hand them back.
    m_loaded = m_read(text);
    for (auto& [box, bit] : m_boxes)
        box->setChecked((m_loaded & bit) != 0);
}

std::string FlagBox::text() const
{
    // Only bits with a box are changed. With a loaded value of binary 101 and a single box for
    // 001, now unticked, the result is 100.
    std::uint16_t set = m_loaded;
    for (const auto& [box, bit] : m_boxes)
        set = box->isChecked() ? (set | bit) : (set & ~bit);
    return m_write(set);
}

QCheckBox* FlagBox::box(const QString& label) const
{
    for (const auto& [box, bit] : m_boxes) {
        if (box->text() == label)
            return box;
    }
    // Null when no label matches exactly, so callers must check before using the result.
    return nullptr;
}

FlagBox* FlagBox::clearTags(QWidget* parent)
{
    return new FlagBox(gui::Ui::tr("内容过滤选项"),
                       { { QStringLiteral("TD"), text::frTD },
                         { QStringLiteral("Table"), text::frTable },
                         { QStringLiteral("TR"), text::frTR },
                         { QStringLiteral("TBODY"), text::frTBODY },
                         { QStringLiteral("DIV"), text::frDIV },
                         { QStringLiteral("IMG"), text::frIMG },
                         { QStringLiteral("URL"), text::frURL },
                         { QStringLiteral("FONT"), text::frFont } },
                       text::readClearTagOptions, text::writeClearTagOptions, parent);
}

FlagBox* FlagBox::localAttachTypes(QWidget* parent)
{
    return new FlagBox(gui::Ui::tr("特定媒体本地化"),
                       { { gui::Ui::tr("图片"), text::attIMG },
                         { QStringLiteral("Flash"), text::attSWF },
                         { QStringLiteral("WMV"), text::attWMV },
                         { QStringLiteral("RM/RMVB"), text::attRM } },
                       text::readLocalAttachTypes, text::writeLocalAttachTypes, parent);
}

} // namespace gw::gwcollect
