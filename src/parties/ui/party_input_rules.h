#pragma once

#include <QString>
#include <QValidator>

class QLineEdit;

namespace orvella::parties {

// What the phone field lets stand: digits only (anything else typed or pasted is dropped,
// digits of other scripts become 0-9), at most 10. A paste into a shorter field keeps its
// first digits up to 10; typing into a full field changes nothing.
class PhoneDigitsValidator final : public QValidator
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PhoneDigitsValidator)
public:
    // edit: the field it guards (its text before a change tells a full field).
    PhoneDigitsValidator(QLineEdit* edit, QObject* parent);
    State validate(QString& input, int& pos) const override;

private:
    QString m_shown;
};

// What an amount field lets stand: digits with at most one decimal point.
QValidator* amountValidator(QObject* parent);

} // namespace orvella::parties
