#pragma once

#include <QDialog>

#include <functional>
#include <string>

class QLabel;
class QLineEdit;

namespace gw::gwcollect {

// "增加一条正则过滤规则": a pattern and its replacement, both required. The pattern is compiled
// as it is typed and a mistake shown with its position.
class PairDialog final : public QDialog
{
    Q_OBJECT

public:
    PairDialog(const QString& pattern, const QString& replacement, QWidget* parent = nullptr);

    QString pattern() const;
    QString replacement() const;
    QLineEdit* patternEdit() const { return m_pattern; }
    QLineEdit* replacementEdit() const { return m_replacement; }
    QLabel* patternError() const { return m_error; }

    // The page the editor's test fetched last: the pattern is tried on it as it is typed, and
    // the dialog says how often it matches and what the first match becomes.
    void setSample(const QString& page);
    QLabel* trial() const { return m_trial; }

    // A pattern for which this holds is refused: it stands in another row already.
    void setTakenCheck(std::function<bool(const QString&)> taken) { m_taken = std::move(taken); }
    // Checks and closes with Accepted; refusals are shown and keep it open.
    void confirm();

private:
    void checkPattern();
    void tryOnSample();

    QLineEdit* m_pattern = nullptr;
    QLineEdit* m_replacement = nullptr;
    QLabel* m_error = nullptr;
    QLabel* m_trial = nullptr;
    std::string m_sample;
    std::function<bool(const QString&)> m_taken;
};

} // namespace gw::gwcollect
