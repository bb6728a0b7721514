#pragma once

#include "core/text/BBSconfig.h"

#include <QObject>

namespace gw::boardwright {

// The forum the editor works on, shared by its pages: set when a forum is loaded or saved.
class EditedForum final : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    const forum::TBBSconfig& forum() const { return m_forum; }
    void set(const forum::TBBSconfig& forum)
    {
        m_forum = forum;
        emit changed();
    }
    bool stored() const { return m_forum.ID != 0; }

signals:
    void changed();

private:
    forum::TBBSconfig m_forum;
};

} // namespace gw::boardwright
