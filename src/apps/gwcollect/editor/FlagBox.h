#pragma once

#include <QGroupBox>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class QCheckBox;

namespace gw::gwcollect {

// A set field shown as check boxes. Members without a box keep what the field had.
class FlagBox final : public QGroupBox
{
    Q_OBJECT

public:
    using Read = std::uint16_t (*)(std::string_view);
    using Write = std::string (*)(std::uint16_t);

    FlagBox(const QString& title, std::vector<std::pair<QString, std::uint16_t>> flags, Read read, Write write,
            QWidget* parent = nullptr);

    void load(const std::string& text);
    std::string text() const;
    QCheckBox* box(const QString& label) const;

    // The tag-clearing options of rules and quote items; the media kinds of attachments.
    static FlagBox* clearTags(QWidget* parent = nullptr);
    static FlagBox* localAttachTypes(QWidget* parent = nullptr);

private:
    std::vector<std::pair<QCheckBox*, std::uint16_t>> m_boxes;
    Read m_read;
    Write m_write;
    std::uint16_t m_loaded = 0;
};

} // namespace gw::gwcollect
