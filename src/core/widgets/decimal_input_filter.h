#pragma once

#include <QValidator>

namespace orvella {

// The filter of the amount and quantity fields: only the leading part of the text that is
// digits with at most one decimal point and at most two decimals is kept ("12.345" gives
// "12.34", "12a5" gives "12", "-3" gives ""), whatever is typed or pasted. An empty text and a
// lone point pass.
class DecimalInputFilter final : public QValidator {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DecimalInputFilter)
public:
    explicit DecimalInputFilter(QObject* parent = nullptr);

    // The leading part of text that the filter keeps.
    static QString leadingPart(const QString& text);

    State validate(QString& input, int& pos) const override;
};

} // namespace orvella
