/*
 * Builds the shared pieces of the money pages: labels, buttons, title and bottom bars, captioned
 * fields with error lines, and a two-line list of money rows. A page assembles these pieces and
 * hands its finished body to installBody, which gives the page its layout. For a list, setRows
 * fills the model, the view asks data for values by role, and the delegate paints from those roles
 * without touching a MoneyRow. Ownership passes mostly through Qt parents, so a widget made
 * without one belongs to the caller until it is placed.
 */
#include "cash_bank/screens/money_ui.h"

#include "core/documents/format/number_format.h"
#include "core/navigation/navigator.h"
#include "core/runtime/app_context.h"
#include "core/shell/global_popup.h"
#include "core/session/session.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvella::cash_bank::ui {

QLabel* plainLabel(const QString& text, QWidget* parent, const QString& css)
{
    auto* label = new QLabel(text, parent);
    // Plain text is forced because the text may be a name typed by a user: "<b>Cash</b>" must show
    // its tags, not turn bold.
    label->setTextFormat(Qt::PlainText);
    if (!css.isEmpty())
        label->setStyleSheet(css);
    return label;
}

QPushButton* primaryButton(const QString& text, QWidget* parent, const char* name)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(40);
    // A styled background replaces the native drawing, so the disabled state needs its own paler
    // colour to look different.
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 8px;"
                                         " padding: 8px 22px; font-weight: 600; }"
                                         "QPushButton:disabled { background: #9CC8F0; }")
                              .arg(kPrimary.name()));
    return button;
}

QPushButton* secondaryButton(const QString& text, QWidget* parent, const char* name, QColor colour)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(40);
    // One arg call replaces both %1 places, so the text and the border share the colour.
    button->setStyleSheet(QStringLiteral("QPushButton { background: white; color: %1; border: 1px solid %1;"
                                         " border-radius: 8px; padding: 8px 22px; font-weight: 600; }")
                              .arg(colour.name()));
    return button;
}

QWidget* titleBar(const QString& title, QWidget* page, bool closeable)
{
    // The bar has no parent here; the caller owns it until it is added to a layout.
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("moneyTitleBar"));
    // Lets the plain widget draw its styled background and border. The rule is tied to the object
    // name so that the children don't get the border too.
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#moneyTitleBar { background: white; border-bottom: 1px solid %1; }")
                           .arg(kBorder.name()));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(24, 14, 16, 14);
    auto* label = plainLabel(title, bar, QStringLiteral("font-size: 18px; font-weight: 700; color: %1;").arg(kInk.name()));
    label->setObjectName(QStringLiteral("pageTitle"));
    row->addWidget(label);
    row->addStretch(1);
    if (closeable) {
        auto* close = new QToolButton(bar);
        close->setObjectName(QStringLiteral("closeButton"));
        close->setText(QStringLiteral("✕"));
        close->setToolTip(QStringLiteral("Close"));
        close->setAutoRaise(true);
        QObject::connect(close, &QToolButton::clicked, page, [page] {
            // Pops only while this page is on top; otherwise a click could remove a page that was
            // pushed over it. Using page as the connection's context ends the connection when the
            // page is destroyed.
            if (auto* navigator = navigation::Navigator::of(page); navigator && navigator->currentPage() == page)
                navigator->pop();
        });
        row->addWidget(close);
    }
    return bar;
}

QWidget* bottomBar(const QList<QPushButton*>& buttons, QWidget* parent)
{
    auto* bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("moneyBottomBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#moneyBottomBar { background: white; border-top: 1px solid %1; }")
                           .arg(kBorder.name()));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(24, 10, 24, 10);
    row->setSpacing(12);
    // The stretch comes first, so the buttons sit at the right edge in list order.
    row->addStretch(1);
    for (QPushButton* button : buttons) {
        button->setParent(bar);
        row->addWidget(button);
    }
    return bar;
}

QString money(double value)
{
    return currency() + toFixed2(value);
}

// Call once per page, after the body is built: a widget takes only one layout. The context is
// looked up at this moment. With a container the body goes inside a GlobalPopup; without one it is
// placed directly, so the page still shows its content.
void installBody(QWidget* page, QWidget* body)
{
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    AppContext* context = AppContext::of(page);
    if (context && context->container)
        layout->addWidget(new GlobalPopup(body, *context->container, page));
    else
        layout->addWidget(body);
}

QLabel* errorLabel(QWidget* parent, const char* name)
{
    auto* label = plainLabel(QString(), parent, QStringLiteral("color: %1; font-size: 12px;").arg(kRed.name()));
    label->setObjectName(QString::fromLatin1(name));
    // A hidden label takes no room in the layout, so the form has no gap until showError has
    // something to say.
    label->hide();
    return label;
}

void showError(QLabel* label, const QString& text)
{
    label->setText(text);
    // The text alone decides visibility: passing an empty string is how callers clear an error.
    label->setVisible(!text.isEmpty());
}

QWidget* labelled(const QString& text, QWidget* field, QLabel* error, QWidget* parent, const QString& titleCss)
{
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(plainLabel(text, box, titleCss));
    // The field and the error may have been made with another parent; from here the box owns them
    // and they are destroyed with it. Fields that are not validated pass a null error.
    field->setParent(box);
    column->addWidget(field);
    if (error) {
        error->setParent(box);
        column->addWidget(error);
    }
    return box;
}

QLineEdit* line(const char* name, const QString& hint, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setPlaceholderText(hint);
    edit->setMinimumHeight(40);
    return edit;
}

// Replaces the whole list as a model reset, so the view drops its selection and current row, and
// indexes taken earlier must not be reused. The swap has to stay between the begin and end calls.
void MoneyRowsModel::setRows(QList<MoneyRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int MoneyRowsModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant MoneyRowsModel::data(const QModelIndex& index, int role) const
{
    // An index past the end gives an empty value rather than reaching outside the list.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const MoneyRow& row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return row.title;
    case AmountRole:
        return row.amount;
    case ColourRole:
        return row.amountColour;
    case LeftRole:
        return row.left;
    case RightRole:
        return row.right;
    case SourceRole:
        // The row's position in the caller's own list, not in this model. If a filter kept items 0
        // and 2, the second row here is row 1 with source 2.
        return qlonglong(row.source);
    default:
        return {};
    }
}

void MoneyRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The view uses one painter for many rows, so the pen and font changed below must be put back.
    painter->save();
    // Text is inset by 20 at the sides and 8 above and below; the background and the dividing line
    // use the full rectangle. Selection is tested before hover, so a selected row keeps its colour
    // under the pointer.
    const QRect r = option.rect.adjusted(20, 8, -20, -8);
    if (option.state & QStyle::State_Selected)
        painter->fillRect(option.rect, QColor(0xE3, 0xF2, 0xFD));
    else if (option.state & QStyle::State_MouseOver)
        painter->fillRect(option.rect, kSurface);
    QFont bold = option.font;
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);
    const QString amount = index.data(MoneyRowsModel::AmountRole).toString();
    // Measured with the bold font because it is drawn in bold; the plain font's narrower width
    // could cut it off.
    const int amountWidth = boldMetrics.horizontalAdvance(amount);
    const int line = boldMetrics.height();
    painter->setFont(bold);
    painter->setPen(index.data(MoneyRowsModel::ColourRole).value<QColor>());
    painter->drawText(QRect(r.right() - amountWidth, r.top(), amountWidth, line), Qt::AlignRight, amount);
    painter->setPen(kInk);
    // The amount is shown whole and the title gives way. With 280 of text width and an amount 60
    // wide, the title gets 280 - 60 - 16 = 204 and ends in dots if longer.
    const QString title = boldMetrics.elidedText(index.data().toString(), Qt::ElideRight, r.width() - amountWidth - 16);
    painter->drawText(QRect(r.left(), r.top(), r.width() - amountWidth - 16, line), Qt::AlignLeft, title);
    painter->setFont(option.font);
    painter->setPen(kMuted);
    const QRect second(r.left(), r.top() + line + 4, r.width(), option.fontMetrics.height());
    painter->drawText(second, Qt::AlignLeft, index.data(MoneyRowsModel::LeftRole).toString());
    painter->drawText(second, Qt::AlignRight, index.data(MoneyRowsModel::RightRole).toString());
    painter->setPen(kBorder);
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->restore();
}

QSize MoneyRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // Must leave room for what paint draws: two lines, 16 of inset and a gap of 4, with 4 to spare
    // for a taller bold line. A font height of 16 gives 56.
    return { 320, option.fontMetrics.height() * 2 + 24 };
}

QListView* moneyListView(MoneyRowsModel* model, QWidget* parent, const char* name)
{
    auto* view = new QListView(parent);
    view->setObjectName(QString::fromLatin1(name));
    view->setModel(model);
    // The view doesn't take ownership of a delegate or a model. The delegate is therefore parented
    // to the view, while the model stays the caller's and is not deleted here.
    view->setItemDelegate(new MoneyRowDelegate(view));
    // The view may measure one row and reuse the result, which holds because sizeHint ignores the
    // index.
    view->setUniformItemSizes(true);
    view->setMouseTracking(true);
    view->setFrameShape(QFrame::NoFrame);
    // The view only emits customContextMenuRequested; a page that wants a menu has to connect to
    // it.
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    view->setStyleSheet(QStringLiteral("QListView { background: white; border: 1px solid %1; border-radius: 12px; }")
                            .arg(kBorder.name()));
    return view;
}

} // namespace orvella::cash_bank::ui
