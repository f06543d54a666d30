/*
 * Swaps a title for a search field inside one rounded card. Both widgets exist from construction
 * on, and setSearching() decides which one shows, together with the button's look and the heights.
 * A click on the button only goes out as searchTapped(), so the bar does not change until its
 * owner calls setSearching().
 */
#include "core/widgets/global_search_app_bar.h"

#include "core/ui/layout_kit.h"
#include "core/widgets/rounded_card.h"
#include "core/widgets/widget_colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvella {

namespace wc = widget_colors;

// _searching starts as the opposite of the wanted state, so that the setSearching() call at the
// end gets past its equality check and does the first set-up.
GlobalSearchAppBar::GlobalSearchAppBar(const QString& title, bool isSearching,
                                       const QString& searchHint, QWidget* parent)
    : QWidget(parent), _searching(!isSearching), _title(nullptr), _field(nullptr),
      _action(nullptr), _bar(nullptr)
{
    setObjectName(QStringLiteral("globalSearchAppBar"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The card's shadow room is taken off the margins: 42 here plus 8 of room puts the card's
    // visible left edge at 50.
    auto* outer = ui::column(this, {50 - 8, 10 - 4, 50 - 8, 6 - 6});
    auto* bar = new RoundedCard(this);
    bar->setRadius(24);
    bar->setFill(Qt::white);
    bar->setShadowRoom(QMargins(8, 4, 8, 6));
    bar->setShadows({BoxShadow{QColor(0, 0, 0, 20), 12, 0, QPointF(0, 2)}});
    _bar = bar;
    outer->addWidget(bar);
    auto* row = ui::row(bar, {10 + 8, 4, 16 + 8, 6});

    _title = new QLabel(title, bar);
    _title->setObjectName(QStringLiteral("globalSearchTitle"));
    _title->setFont(wc::font(18, 600));
    _title->setStyleSheet(QStringLiteral("color: %1;").arg(wc::kInk.name()));
    row->addWidget(_title, 1);

    _field = new QLineEdit(bar);
    _field->setObjectName(QStringLiteral("globalSearchField"));
    _field->setFrame(false);
    _field->setPlaceholderText(searchHint + QStringLiteral("..."));
    _field->setFont(wc::font(16, 500));
    _field->setStyleSheet(QStringLiteral("QLineEdit { border: none; background: transparent; color: %1; }")
                              .arg(wc::kOnSurface.name()));
    _field->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                      QLineEdit::TrailingPosition);
    row->addWidget(_field, 1);

    _action = new QToolButton(bar);
    _action->setObjectName(QStringLiteral("globalSearchAction"));
    _action->setAutoRaise(true);
    _action->setCursor(Qt::PointingHandCursor);
    _action->setFixedSize(32, 32);
    row->addWidget(_action);

    connect(_action, &QToolButton::clicked, this, &GlobalSearchAppBar::searchTapped);
    connect(_field, &QLineEdit::textChanged, this, &GlobalSearchAppBar::searchChanged);
    // This comes last because it uses the title, the field, the button and the bar.
    setSearching(isSearching);
}

void GlobalSearchAppBar::setSearching(bool searching)
{
    // A repeated state neither emits searchingChanged() again nor pulls the focus back to the
    // field.
    if (searching == _searching)
        return;
    _searching = searching;
    _title->setVisible(!searching);
    // The field is only hidden, not cleared, so typed text is still there when searching starts
    // again.
    _field->setVisible(searching);
    _action->setText(searching ? QStringLiteral("\u2715") : QStringLiteral("\u2315"));
    _action->setToolTip(searching ? QStringLiteral("Close") : QStringLiteral("Search"));
    _action->setStyleSheet(QStringLiteral("QToolButton { color: %1; border: none; background: transparent;"
                                          " font-size: 20px; }")
                               .arg(searching ? wc::kSidebar.name() : wc::kIconGrey.name()));
    // The added 10 is the shadow room, 4 above and 6 below. With the outer top margin of 6 this
    // gives 75 + 6 = 81 while searching and 66 + 6 = 72 otherwise, the heights in sizeHint();
    // change them together.
    if (_bar)
        _bar->setFixedHeight(searching ? 65 + 10 : 56 + 10);
    // sizeHint() reads _searching, so the new state must be stored before this line.
    setFixedHeight(sizeHint().height());
    if (searching)
        _field->setFocus();
    updateGeometry();
    Q_EMIT searchingChanged(searching);
}

void GlobalSearchAppBar::setTitle(const QString& title)
{
    _title->setText(title);
}

QSize GlobalSearchAppBar::sizeHint() const
{
    // The width is whatever the screen gives it (the bar expands); only the height is fixed.
    return QSize(400, _searching ? 81 : 72);
}

} // namespace orvella
