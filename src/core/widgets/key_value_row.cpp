/*
 * Lays out a label, a colon and a value in one row, sharing the width by two stretch factors. The
 * colon is a QLabel without a member of its own, so setLabelStyle() reaches it by searching the
 * children and passing over the value.
 */
#include "core/widgets/key_value_row.h"

#include "core/ui/layout_kit.h"
#include "core/widgets/widget_colors.h"

#include <QHBoxLayout>
#include <QLabel>

namespace orvella {

namespace wc = widget_colors;

KeyValueRow::KeyValueRow(const QString& label, const QString& value, int labelFlex, int valueFlex,
                         QWidget* parent)
    : QWidget(parent), _label(new QLabel(this)), _value(new QLabel(value, this))
{
    setObjectName(QStringLiteral("keyValueRow"));
    auto* row = ui::row(this, {0, 0, 0, 8}, 0);
    auto* labelPart = ui::row(nullptr, 0);
    _label->setText(label);
    _label->setObjectName(QStringLiteral("keyValueLabel"));
    _label->setWordWrap(true);
    _label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* colon = new QLabel(QStringLiteral(":"), this);
    colon->setAlignment(Qt::AlignRight | Qt::AlignTop);
    labelPart->addWidget(_label, 1, Qt::AlignTop);
    labelPart->addWidget(colon, 0, Qt::AlignTop);
    // With the default factors 2 and 3, a row 508 wide has 500 left after the gap: 200 for label
    // and colon, 300 for the value, if their minimum widths allow it.
    row->addLayout(labelPart, labelFlex);
    row->addSpacing(8);
    _value->setObjectName(QStringLiteral("keyValueValue"));
    _value->setWordWrap(true);
    _value->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    row->addWidget(_value, valueFlex, Qt::AlignTop);
    // The colon must exist by now, since the search for labels finds only children already
    // created.
    setLabelStyle(wc::font(14, 500), wc::kSlate);
    setValueStyle(wc::font(14, 600), wc::kInk);
}

void KeyValueRow::setLabelStyle(const QFont& font, const QColor& color)
{
    for (QLabel* l : findChildren<QLabel*>()) {
        if (l == _value)
            continue;
        l->setFont(font);
        // HexArgb keeps the colour's alpha, which the plain name() would drop.
        l->setStyleSheet(QStringLiteral("color: %1;").arg(color.name(QColor::HexArgb)));
    }
}

void KeyValueRow::setValueStyle(const QFont& font, const QColor& color)
{
    _value->setFont(font);
    _value->setStyleSheet(QStringLiteral("color: %1;").arg(color.name(QColor::HexArgb)));
}

} // namespace orvella
