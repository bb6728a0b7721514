#pragma once

#include "core/model/Forum.h"

#include <QObject>

namespace gw::boardwright {

// The forum the editor works on, shared by its pages: set when a forum is loaded or saved.
class EditedForum final : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    const model::Forum& forum() const { return m_forum; }
    void set(const model::Forum& forum)
    {
        m_forum = forum;
        emit changed();
    }
    bool stored() const { return m_forum.id != 0; }

signals:
    void changed();

private:
    model::Forum m_forum;
};

} // namespace gw::boardwright
