/*
 * Keeps a text field and a floating suggestion list in step. Typing, focus and the arrow keys set
 * the model's filter; the list is then placed under the field and shown, or hidden when no product
 * matches. A click or Enter ends in the same pick step, which empties the field and hands the
 * product out through picked(). Keyboard focus stays in the field, so an event filter on it steers
 * the list, and a second filter on the host follows resizing. The host may destroy the list first,
 * hence the null checks.
 */
#include "products/labels/ui/product_search_box.h"

#include "core/ui/layout_kit.h"
#include "core/widgets/picture_cache.h"
#include "products/labels/ui/label_style.h"
#include "products/labels/ui/product_suggestion_delegate.h"
#include "products/labels/ui/product_suggestion_model.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QVBoxLayout>

namespace orvella::products::labels {

namespace ls = label_style;

namespace {

constexpr int kListHeight = 380;

} // namespace

// The host must be an ancestor of the box, since place() maps the field's position into it.
// Without a host the list becomes a child of the box itself.
ProductSearchBox::ProductSearchBox(SuggestionTexts texts, const QString& hint, QWidget* overlayHost, QWidget* parent)
    : QWidget(parent)
    , m_host(overlayHost)
{
    auto* layout = ui::column(this, {0, 0, 0, 0});
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("labelProductSearch"));
    m_field->setPlaceholderText(hint);
    m_field->setMinimumHeight(44);
    m_field->setStyleSheet(ls::fieldStyle());
    m_field->addAction(ls::icon(ls::Icon::Search, ui::role::kMuted), QLineEdit::LeadingPosition);
    m_field->setClearButtonEnabled(true);
    layout->addWidget(m_field);

    m_pictures = new PictureCache(this);
    m_model = new ProductSuggestionModel(std::move(texts), this);
    m_list = new QListView(overlayHost ? overlayHost : this);
    m_list->setObjectName(QStringLiteral("labelProductSuggestions"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(new ProductSuggestionDelegate(*m_model, *m_pictures, m_list));
    m_list->setFocusPolicy(Qt::NoFocus); // typing stays in the field
    m_list->setMouseTracking(true);
    m_list->setUniformItemSizes(false);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setStyleSheet(QStringLiteral("QListView { background: white; border: 1px solid %1; border-radius: 10px; }")
                              .arg(ui::role::kBorder.darker(110).name()));
    m_list->hide();

    // textEdited reports the user's edits but not clear() called from code, so emptying the field
    // after a pick does not open the list again.
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_model->setFilter(text);
        showSuggestions();
    });
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) { pickRow(index.row()); });
    m_field->installEventFilter(this);
    if (m_host)
        m_host->installEventFilter(this);
}

// The list has to go before the model and the picture cache: its delegate refers to both, and they
// are deleted later as children of the box.
ProductSearchBox::~ProductSearchBox()
{
    // The list lives on the host, which may outlive the box.
    delete m_list.data();
}

void ProductSearchBox::setProducts(const QList<Product>& products)
{
    m_model->setProducts(products);
    if (suggestionsShown() && m_model->rowCount() == 0)
        hideSuggestions();
}

bool ProductSearchBox::suggestionsShown() const
{
    return m_list && m_list->isVisible();
}

void ProductSearchBox::showSuggestions()
{
    if (!m_list || m_model->rowCount() == 0) {
        hideSuggestions();
        return;
    }
    place();
    m_list->show();
    m_list->raise();
}

void ProductSearchBox::hideSuggestions()
{
    if (m_list)
        m_list->hide();
}

void ProductSearchBox::place()
{
    QWidget* host = m_list->parentWidget();
    const QPoint below = m_field->mapTo(host, QPoint(0, m_field->height() + 4));
    // Starts at 2 for the top and bottom border, then adds rows until the cap is reached. Three
    // products without batches are 60 high each and give 182; seven give 422, cut to 380 below.
    int height = 2;
    for (int row = 0; row < m_model->rowCount() && height < kListHeight; ++row)
        height += m_list->sizeHintForRow(row);
    // The list also ends 8 pixels above the host's bottom edge: in a host 500 high, a list
    // starting at 200 gets at most 292. The minimum of 60 wins when less room is left.
    height = std::min(height, std::min(kListHeight, host->height() - below.y() - 8));
    m_list->setGeometry(below.x(), below.y(), m_field->width(), std::max(height, 60));
}

void ProductSearchBox::pickRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    // Copied, because a receiver of picked() may call setProducts(), which replaces the products a
    // reference would point into.
    const Product product = m_model->product(row);
    hideSuggestions();
    m_field->clear();
    m_model->setFilter(QString());
    Q_EMIT picked(product);
}

bool ProductSearchBox::eventFilter(QObject* watched, QEvent* event)
{
    // The list is gone once the host has been destroyed, while the field can still send events.
    if (!m_list)
        return QWidget::eventFilter(watched, event);
    if (watched == m_host && event->type() == QEvent::Resize && suggestionsShown())
        place();
    if (watched != m_field)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        m_model->setFilter(m_field->text());
        showSuggestions();
        break;
    case QEvent::FocusOut:
        hideSuggestions();
        break;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        const int rows = m_model->rowCount();
        const int current = m_list->currentIndex().isValid() ? m_list->currentIndex().row() : -1;
        switch (key->key()) {
        case Qt::Key_Down:
        case Qt::Key_Up:
            if (!suggestionsShown()) {
                m_model->setFilter(m_field->text());
                showSuggestions();
            }
            if (rows > 0) {
                // Stops at both ends without wrapping: of five rows, Down on row 4 stays at 4.
                // With no highlight (-1) both keys go to row 0.
                const int next = key->key() == Qt::Key_Down ? std::min(current + 1, rows - 1) : std::max(current - 1, 0);
                m_list->setCurrentIndex(m_model->index(next));
            }
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (suggestionsShown() && rows > 0) {
                pickRow(current >= 0 ? current : 0);
                return true;
            }
            break;
        case Qt::Key_Escape:
            // Escape is consumed while the list is open; otherwise it travels on, for example to a
            // dialog that closes on it.
            if (suggestionsShown()) {
                hideSuggestions();
                return true;
            }
            break;
        default: break;
        }
        break;
    }
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace orvella::products::labels
