/*
 * Provides the common shell of the catalogue forms: title bar, scrolling card with a heading, a
 * column of rows and two buttons. A form creates the frame, adds its labels, fields and error
 * lines from top to bottom, and names the buttons with setButtons(), as they start without text.
 * The frame saves nothing itself: it passes the button clicks on as signals and shows the running
 * state it is given through setSaving(). When it is shown, it sets the tab order over the rows
 * added by then.
 */
#include "catalogue/ui/widgets/catalogue_form_frame.h"

#include "catalogue/ui/widgets/catalogue_page_face.h"
#include "core/ui/layout_kit.h"
#include "core/ui/rule_line.h"
#include "core/widgets/page_keys.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvella::catalogue {

// The column for the rows is placed between the heading and the buttons while still empty, so rows
// added later appear above the buttons. Layouts made without a parent are adopted when they are
// added to another one.
CatalogueFormFrame::CatalogueFormFrame(
    const QString& title, const QString& subtitle, const QString& icon, QWidget* parent)
    : QWidget(parent)
{
    styleCataloguePage(this, QStringLiteral("catalogueFormPage"));
    auto* layout = ui::column(this, {0, 0, 0, 0}, 0);

    m_titleBar = catalogueTitleBar(title, QStringLiteral("formTitleBar"), this);
    layout->addWidget(m_titleBar);

    auto* scroll = ui::scrollArea(this);
    // Tab goes from field to field; the scrolling box itself is no stop (it would hold the
    // focus unseen). It still scrolls to the field that takes the focus.
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("formHolder"));
    holder->setStyleSheet(QStringLiteral("#formHolder { background:#F8FAFC; }"));
    scroll->viewport()->setAutoFillBackground(false);
    auto* holderLayout = ui::column(holder, {20, 20, 20, 20});
    auto* card = new QFrame(holder);
    card->setObjectName(QStringLiteral("formCard"));
    card->setMaximumWidth(580);
    card->setStyleSheet(
        QStringLiteral("#formCard { background:white; border:1px solid #E2E8F0; border-radius:12px; }"));
    // Together with the width limits of 420 and 580 pixels this keeps the card at the top left on
    // a wide page instead of stretching it; the stretch below takes up the remaining height.
    holderLayout->addWidget(card, 0, Qt::AlignLeft | Qt::AlignTop);
    holderLayout->addStretch();
    scroll->setWidget(holder);
    layout->addWidget(scroll, 1);

    auto* cardLayout = ui::column(card, {20, 20, 20, 20}, 10);
    card->setMinimumWidth(420);

    auto* heading = ui::row(nullptr, 12);
    auto* iconLabel = new QLabel(icon, card);
    iconLabel->setAlignment(Qt::AlignCenter);
    iconLabel->setFixedSize(44, 44);
    iconLabel->setStyleSheet(
        QStringLiteral("background:#E6F1F6; color:#0077A3; border-radius:10px; font-size:20px;"));
    heading->addWidget(iconLabel);
    auto* titles = ui::column(nullptr, 2);
    auto* headingTitle = new QLabel(title, card);
    m_heading = headingTitle;
    headingTitle->setObjectName(QStringLiteral("formHeading"));
    headingTitle->setStyleSheet(QStringLiteral("font-size:16px; font-weight:600; color:#1E293B;"));
    auto* headingSubtitle = new QLabel(subtitle, card);
    m_subtitle = headingSubtitle;
    headingSubtitle->setObjectName(QStringLiteral("formSubtitle"));
    headingSubtitle->setWordWrap(true);
    headingSubtitle->setStyleSheet(QStringLiteral("color:#64748B; font-size:12px;"));
    titles->addWidget(headingTitle);
    titles->addWidget(headingSubtitle);
    heading->addLayout(titles, 1);
    cardLayout->addLayout(heading);

    cardLayout->addWidget(ui::ruleLine(card));

    m_rows = ui::column(nullptr, 8);
    cardLayout->addLayout(m_rows);

    auto* buttons = ui::row(nullptr, 12);
    m_secondary = new QPushButton(card);
    m_secondary->setObjectName(QStringLiteral("formCancelButton"));
    m_secondary->setMinimumHeight(40);
    // The keyboard's focus shows as a ring of the primary colour on both buttons.
    m_secondary->setStyleSheet(QStringLiteral("QPushButton { background:white; border:1px solid #D8D8D8;"
                                              " border-radius:8px; color:#1E293B; }"
                                              " QPushButton:focus { border:2px solid #0077A3; }"));
    m_save = new QPushButton(card);
    m_save->setObjectName(QStringLiteral("formSaveButton"));
    m_save->setMinimumHeight(40);
    m_save->setStyleSheet(
        QStringLiteral("QPushButton { background:#0077A3; color:white; border:none; border-radius:8px;"
                       " font-weight:600; } QPushButton:focus { border:2px solid #1E293B; }"
                       " QPushButton:disabled { background:#7FB9CF; }"));
    // The stretch factors share the width 1 to 2: of 528 pixels left beside the gap, the secondary
    // button gets 176 and Save 352.
    buttons->addWidget(m_secondary, 1);
    buttons->addWidget(m_save, 2);
    cardLayout->addSpacing(8);
    cardLayout->addLayout(buttons);

    connect(m_save, &QPushButton::clicked, this, &CatalogueFormFrame::saveClicked);
    // Lets Return in the form act as Save. A field that needs Return for itself has to keep it, as
    // the variation form does for its value entry.
    orvella::ui::submitOnReturn(this, m_save);
    connect(m_secondary, &QPushButton::clicked, this, &CatalogueFormFrame::secondaryClicked);
}

// The title stands in two places, the bar and the heading of the card, and both have to change
// together.
void CatalogueFormFrame::setTitles(const QString& title, const QString& subtitle)
{
    m_titleBar->setText(title);
    m_heading->setText(title);
    m_subtitle->setText(subtitle);
}

// The label is returned so that the form can set its text again when the language changes.
QLabel* CatalogueFormFrame::addLabel(const QString& text)
{
    auto* label = new QLabel(text, this);
    label->setStyleSheet(QStringLiteral("font-weight:600; color:#1E293B;"));
    m_rows->addWidget(label);
    return label;
}

// Accepts any widget, also a box with several fields; those inner fields still get their place in
// the tab order.
void CatalogueFormFrame::addRow(QWidget* widget)
{
    m_rows->addWidget(widget);
}

QLineEdit* CatalogueFormFrame::addNameField(const QString& text, const QString& placeholder)
{
    auto* name = new QLineEdit(text, this);
    name->setObjectName(QStringLiteral("formNameField"));
    name->setPlaceholderText(placeholder);
    name->setMinimumHeight(40);
    m_rows->addWidget(name);
    return name;
}

// Starts hidden and so takes no room in the column until setErrorLine() gives it a text.
QLabel* CatalogueFormFrame::addErrorLine(const QString& objectName)
{
    auto* line = new QLabel(this);
    line->setObjectName(objectName);
    line->setWordWrap(true);
    line->setStyleSheet(QStringLiteral("color:#DC2626; font-size:12px;"));
    line->hide();
    m_rows->addWidget(line);
    return line;
}

// Stores the text first and then applies the current saving state again. If the language changes
// during a save, the button keeps "Saving..." and takes the new text once the save ends.
void CatalogueFormFrame::setButtons(const QString& secondary, const QString& save)
{
    m_secondary->setText(secondary);
    m_saveText = save;
    setSaving(m_saving);
}

// Only Save is disabled; the secondary button stays usable during a request. The normal text comes
// back from m_saveText, so setButtons() has to have been called before.
void CatalogueFormFrame::setSaving(bool saving)
{
    m_saving = saving;
    m_save->setEnabled(!saving);
    m_save->setText(saving ? QStringLiteral("⏳  Saving...") : m_saveText);
}

namespace {

// Walks the layout in its visible order and descends into nested layouts. Spacers are neither
// layout nor widget and are skipped.
void collectTabStops(QLayout* layout, QList<QWidget*>& out)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QLayout* inner = item->layout()) {
            collectTabStops(inner, out);
        } else if (QWidget* widget = item->widget()) {
            // The test looks at the tab bit alone: StrongFocus contains it and passes, ClickFocus
            // does not and is left out.
            if (widget->focusPolicy() & Qt::TabFocus)
                out.append(widget);
            // Covers rows that are containers, such as the values box with its entry and Add
            // button. findChildren() searches all levels below the widget, so no recursion is
            // needed here.
            for (QWidget* child : widget->findChildren<QWidget*>())
                if (child->focusPolicy() & Qt::TabFocus)
                    out.append(child);
        }
    }
}

} // namespace

// Done here and not in the constructor, because the rows are added only after construction.
// Repeating it on a later show takes in rows added since.
void CatalogueFormFrame::showEvent(QShowEvent* event)
{
    orderTabs();
    QWidget::showEvent(event);
}

// Without this, the buttons could come before the fields, as they are created first. Neighbours
// are linked in pairs: a form with name and status gives name to status, status to secondary,
// secondary to Save. The two buttons ensure at least one pair even without rows.
void CatalogueFormFrame::orderTabs()
{
    QList<QWidget*> chain;
    collectTabStops(m_rows, chain);
    chain << m_secondary << m_save;
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain.at(i - 1), chain.at(i));
}

// Text and visibility change together, so an empty text both clears the message and frees its room
// in the form.
void setErrorLine(QLabel* line, const QString& text)
{
    line->setText(text);
    line->setVisible(!text.isEmpty());
}

} // namespace orvella::catalogue
