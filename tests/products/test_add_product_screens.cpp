#include "add_product_fixture.h"

#include "l10n/s.h"
#include "products/screens/add_product_widgets.h"
#include "products/screens/combo_product_form.h"
#include "products/screens/single_product_form.h"
#include "products/screens/variant_product_form.h"

#include <QComboBox>
#include <QScrollArea>
#include <QTest>

using namespace orvella;
using namespace orvella::products;
using namespace add_product_test;
using test::waitUntil;

class TestAddProductScreens final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { S::load(QStringLiteral("en")); }

    void looks()
    {
        Screen s;
        AddProduct* page = s.open();
        s.shot(QStringLiteral("add_single_1440"));
        auto* scroll = page->findChild<QScrollArea*>();
        scroll->verticalScrollBar();
        s.fullShot(QStringLiteral("add_single_full"), page);
        s.window.resize(800, 900);
        s.shot(QStringLiteral("add_single_800"));
        s.fullShot(QStringLiteral("add_single_800_full"), page);
        s.window.resize(1440, 900);
        auto* kind = s.in<QComboBox>(page, "productKindCombo");
        kind->setCurrentIndex(1);
        emit kind->activated(1);
        s.shot(QStringLiteral("add_variant_1440"));
        s.fullShot(QStringLiteral("add_variant_full"), page);
        kind->setCurrentIndex(2);
        emit kind->activated(2);
        s.fullShot(QStringLiteral("add_combo_full"), page);
    }
};

QTEST_MAIN(TestAddProductScreens)
#include "test_add_product_screens.moc"
