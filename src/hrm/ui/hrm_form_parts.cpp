/*
 * Turns catalogue keys, module texts and record numbers into the Qt values the form shows and
 * compares.
 */
#include "hrm/ui/hrm_form_parts.h"

#include "core/l10n/s.h"

#include <QComboBox>

#include <cmath>

namespace orvella::hrm::form {

QString key(const char* name)
{
    return S::byKey(QString::fromLatin1(name));
}

QString latin(std::string_view text)
{
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

QString textOf(const ShownText& text)
{
    return (text.catalogue ? S::byKey(latin(text.text)) : latin(text.text)) + latin(text.tail);
}

std::optional<qint64> idOf(const HrmRecord& record, std::string_view member)
{
    const auto id = record.number(member);
    if (!id)
        return std::nullopt;
    // Rounded to the nearest whole number, so 6.9999 gives 7 where a plain cast would give 6.
    return qint64(std::llround(id->toDouble()));
}

void selectValue(QComboBox* box, const QVariant& value)
{
    // A value not in the box gives -1 from findData(), which also clears the choice.
    box->setCurrentIndex(value.isValid() ? box->findData(value) : -1);
}

} // namespace orvella::hrm::form
