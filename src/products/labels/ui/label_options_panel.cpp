/*
 * Builds a folding card of controls and turns their state into a LabelOptions value. The
 * constructor makes the header, the tick-and-size pairs through entry() and the size list, fills
 * in the starting font sizes and then folds the content away. From then on the widgets themselves
 * hold the state: picking a label size overwrites the size texts, and options() reads the controls
 * back when asked, so there is no second copy to keep in step. Folding hides the content but
 * leaves its values in place, and options() still reports them.
 */
#include "products/labels/ui/label_options_panel.h"

#include "core/l10n/s.h"
#include "core/ui/layout_kit.h"
#include "core/ui/panel_parts.h"
#include "core/ui/text_look.h"
#include "products/labels/ui/label_style.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvella::products::labels {

namespace ls = label_style;

LabelOptionsPanel::LabelOptionsPanel(const S& s, QWidget* parent)
    : QWidget(parent)
    , m_headerText(s.informationShowInLabels())
{
    ui::styleAsCard(this, QStringLiteral("labelOptionsPanel"), Qt::white, 12);
    auto* column = ui::column(this, {14, 8, 14, 8}, 8);

    m_header = new QToolButton(this);
    m_header->setObjectName(QStringLiteral("labelOptionsHeader"));
    m_header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_header->setIcon(ls::icon(ls::Icon::Settings, ui::role::kAccent));
    m_header->setIconSize(QSize(20, 20));
    m_header->setAutoRaise(true);
    m_header->setCursor(Qt::PointingHandCursor);
    m_header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_header->setStyleSheet(QStringLiteral("QToolButton { color: %1; font-size: 15px; font-weight: 600; border: none;"
                                           " text-align: left; padding: 6px 0; }")
                                .arg(ui::role::kInk.name()));
    auto* chevron = new QLabel(this);
    // No member holds the chevron: setOpen() finds it again by this object name, so the two
    // strings have to stay the same.
    chevron->setObjectName(QStringLiteral("labelOptionsChevron"));
    auto* headerRow = new QHBoxLayout;
    headerRow->addWidget(m_header, 1);
    headerRow->addWidget(chevron);
    column->addLayout(headerRow);

    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("labelOptionsContent"));
    auto* grid = ui::grid(m_content, {0, 4, 0, 6});
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(12);
    // entry() parents its box to m_content and fills the Entry passed in, so m_content has to
    // exist by now, and options() relies on all five calls having run.
    grid->addWidget(entry(s.showCode(), "Code", m_code), 0, 0);
    grid->addWidget(entry(s.showPrice(), "Price", m_price), 0, 1);
    grid->addWidget(entry(s.showName(), "Name", m_name), 1, 0);
    grid->addWidget(entry(s.packageDate(), "PackageDate", m_packageDate), 1, 1);
    grid->addWidget(entry(s.businessName(), "BusinessName", m_businessName), 2, 0);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    auto* sizeCaption = new QLabel(s.barCodePrintLabelSetting(), m_content);
    ui::setTextLook(sizeCaption, 13, 600, ui::role::kMuted);
    grid->addWidget(sizeCaption, 3, 0, 1, 2);
    m_labelSize = new QComboBox(m_content);
    m_labelSize->setObjectName(QStringLiteral("labelSizeChoice"));
    m_labelSize->setMinimumHeight(40);
    m_labelSize->setStyleSheet(QStringLiteral("QComboBox { background: white; border: 1px solid %1; border-radius: 10px;"
                                              " padding: 0 12px; font-size: 14px; color: %2; }"
                                              "QComboBox::drop-down { border: none; width: 28px; }")
                                   .arg(ui::role::kBorder.darker(110).name(), ui::role::kInk.name()));
    // The style sheet takes the platform's arrow away: a chevron of our own sits at the right.
    auto* arrow = new QLabel(m_labelSize);
    // The 18 px chevron and the row's 10 px right margin together fill the 28 px drop-down strip
    // set in the style sheet above.
    arrow->setPixmap(ls::pixmap(ls::Icon::ChevronDown, ui::role::kMuted, 18));
    // Clicks pass through to the combo box, so the list also opens when the arrow itself is
    // pressed.
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* arrowRow = ui::row(m_labelSize, {0, 0, 10, 0});
    arrowRow->addStretch(1);
    arrowRow->addWidget(arrow);
    // Each item carries its size key as data. chooseLabelSize() and options() work with that key,
    // so the translated texts can change without touching them.
    m_labelSize->addItem(s.labelRoleLabelSize2Inch(), QString::fromLatin1(kRollLabel80x40));
    m_labelSize->addItem(s.labelRoleLabelSize1_5Inch(), QString::fromLatin1(kRollLabel58x30));
    m_labelSize->addItem(s.thirtyTwoLabelPerSheet(), QString::fromLatin1(kA4Sheet));
    m_labelSize->setCurrentIndex(m_labelSize->findData(QString::fromLatin1(kA4Sheet)));
    // activated comes from the user's choice and not from setCurrentIndex(), so the preselection
    // above resets nothing. It also comes when the current size is picked again, which puts that
    // size's starting numbers back.
    connect(m_labelSize, &QComboBox::activated, this,
            [this](int index) { chooseLabelSize(m_labelSize->itemData(index).toString()); });
    grid->addWidget(m_labelSize, 4, 0, 1, 2);
    column->addWidget(m_content);

    // The sizes start as the A4 sheet's.
    const LabelOptions start;
    m_code.size->setText(start.codeFontSize);
    m_price.size->setText(start.priceFontSize);
    m_name.size->setText(start.nameFontSize);
    m_packageDate.size->setText(start.packageDateFontSize);
    m_businessName.size->setText(start.businessNameFontSize);

    connect(m_header, &QToolButton::clicked, this, [this] { setOpen(!isOpen()); });
    // Comes last because setOpen() needs m_content and the chevron. It also gives the header its
    // text for the first time.
    setOpen(false);
}

// Makes one tick with its size field below it and hands both back through out. name goes into the
// object names, so "Code" gives labelShowCode and labelCodeSize, while label is the text the user
// reads. The caller still has to place the returned box in the grid.
QWidget* LabelOptionsPanel::entry(const QString& label, const char* name, Entry& out)
{
    auto* box = new QWidget(m_content);
    auto* column = ui::column(box, {0, 0, 0, 0}, 6);
    // A checkbox takes "&" for a shortcut mark: "Company & Business Name" keeps its own.
    out.shown = new QCheckBox(QString(label).replace(QLatin1Char('&'), QStringLiteral("&&")), box);
    out.shown->setObjectName(QStringLiteral("labelShow") + QLatin1String(name));
    out.shown->setChecked(true);
    out.shown->setStyleSheet(
        QStringLiteral("QCheckBox { color: %1; font-size: 14px; }").arg(ui::role::kInk.name()));
    column->addWidget(out.shown);

    auto* field = new QWidget(box);
    auto* row = ui::row(field, {0, 0, 0, 0}, 8);
    auto* prefix = new QLabel(S::of(this).size(), field);
    prefix->setStyleSheet(QStringLiteral("color: %1; font-size: 13px;").arg(ui::role::kMuted.name()));
    out.size = new QLineEdit(field);
    out.size->setObjectName(QStringLiteral("label") + QLatin1String(name) + QStringLiteral("Size"));
    out.size->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // Takes up to three digits, then optionally a dot with up to two more: 12.5 and 999.99 can be
    // typed, 1000 and 1.234 cannot. An empty field is accepted as well.
    out.size->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral(R"(\d{0,3}(\.\d{0,2})?)")), out.size));
    out.size->setMinimumHeight(36);
    out.size->setStyleSheet(ls::fieldStyle());
    row->addWidget(prefix);
    row->addWidget(out.size, 1);
    column->addWidget(field);
    return box;
}

// Works the sizes out on a scratch LabelOptions and copies its five texts into the fields. The key
// has to be set before resetFontSizes(), which picks the sizes by it. The ticks stay as they are.
void LabelOptionsPanel::chooseLabelSize(const QString& key)
{
    LabelOptions sizes;
    sizes.labelSize = key;
    sizes.resetFontSizes();
    m_code.size->setText(sizes.codeFontSize);
    m_price.size->setText(sizes.priceFontSize);
    m_name.size->setText(sizes.nameFontSize);
    m_packageDate.size->setText(sizes.packageDateFontSize);
    m_businessName.size->setText(sizes.businessNameFontSize);
}

bool LabelOptionsPanel::isOpen() const
{
    // isHidden() tells whether the content itself was folded away. isVisible() would also be false
    // while the panel or its window is not on screen, and the header's toggle would then go wrong.
    return !m_content->isHidden();
}

void LabelOptionsPanel::setOpen(bool open)
{
    m_content->setVisible(open);
    m_header->setText(m_headerText);
    if (auto* chevron = findChild<QLabel*>(QStringLiteral("labelOptionsChevron")))
        chevron->setPixmap(
            ls::pixmap(open ? ls::Icon::ChevronUp : ls::Icon::ChevronDown, ui::role::kMuted, 20));
}

// Reads the widgets afresh on each call. The font sizes are passed on as the text in the fields,
// unparsed, so one may be empty; the label size is the chosen item's key.
LabelOptions LabelOptionsPanel::options() const
{
    LabelOptions options;
    options.showCode = m_code.shown->isChecked();
    options.showPrice = m_price.shown->isChecked();
    options.showName = m_name.shown->isChecked();
    options.showPackageDate = m_packageDate.shown->isChecked();
    options.showBusinessName = m_businessName.shown->isChecked();
    options.codeFontSize = m_code.size->text();
    options.priceFontSize = m_price.size->text();
    options.nameFontSize = m_name.size->text();
    options.packageDateFontSize = m_packageDate.size->text();
    options.businessNameFontSize = m_businessName.size->text();
    options.labelSize = m_labelSize->currentData().toString();
    return options;
}

} // namespace orvella::products::labels
