#pragma once

#include "ArticleReport.h"

namespace gw::collect {

// What a run did with the articles its list pages named: the count a run summary shows, in
// the window and on the command line alike.
class RunTally final
{
public:
    // Articles a list page named, to be taken.
    void found(int articles) { m_found += articles; }
    void ended(const ArticleReport& report)
    {
        if (report.posted())
            ++m_posted;
        else if (report.skipped())
            ++m_skipped;
        else if (report.end == ArticleEnd::Undecided)
            ++m_undecided;
        else if (report.failed())
            ++m_failed;
    }

    int found() const { return m_found; }
    int posted() const { return m_posted; }
    // Known already, another collector's, or a near copy of a post.
    int skipped() const { return m_skipped; }
    int failed() const { return m_failed; }
    // Sent without a known end: the user checks the forum.
    int undecided() const { return m_undecided; }

private:
    int m_found = 0;
    int m_posted = 0;
    int m_skipped = 0;
    int m_failed = 0;
    int m_undecided = 0;
};

} // namespace gw::collect
