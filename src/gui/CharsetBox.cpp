#include "CharsetBox.h"

#include "Text.h"
#include "core/charset/Charset.h"

#include <QComboBox>

namespace gw::gui {

void fillCharsets(QComboBox* box)
{
    box->addItem(Ui::tr("自动识别"), q(std::string(charset::kAutoDetect)));
    for (const char* name : { "UTF-8", "GB2312", "GB18030", "BIG5", "GBK" })
        box->addItem(QString::fromLatin1(name), QString::fromLatin1(name));
}

void chooseCharset(QComboBox* box, const std::string& charset)
{
    const QString value = q(charset.empty() ? std::string(charset::kAutoDetect) : charset);
    int index = box->findData(value);
    if (index < 0) {
        // One of the others the core knows: offered too, so saving keeps it.
        box->addItem(value, value);
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
}

std::string chosenCharset(const QComboBox* box)
{
    return box->currentData().toString().toStdString();
}

} // namespace gw::gui
