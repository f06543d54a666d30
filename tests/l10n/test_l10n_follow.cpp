// The screen language follows the system's preferred languages while the program runs, and Qt's
// own control texts follow it where Qt has a translation.
#include "core/platform/preferred_languages.h"
#include "core/l10n/follow_language.h"
#include "core/l10n/locale_change_notifier.h"
#include "core/l10n/s.h"
#include "core/l10n/ui_locale_controller.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace orvella;

namespace {

// A source of preferred languages that the test controls, so that no case depends on the settings
// of the machine it runs on.
class TestPreferredLanguages final : public PreferredLanguages {
public:
    explicit TestPreferredLanguages(QStringList languages)
        : m_languages(std::move(languages))
    {
    }
    QStringList languages() const override { return m_languages; }
    void set(QStringList languages)
    {
        // The list is stored before the signal goes out, because a directly connected slot that
        // calls languages() must already find the new one. The signal is sent even when the list
        // is unchanged.
        m_languages = std::move(languages);
        Q_EMIT changed();
    }

private:
    QStringList m_languages;
};

// A label that sets its text from S whenever the language changes, as a screen does.
class VatLabel final : public QLabel {
public:
    VatLabel()
    {
        // The signal only reports later changes, so the first text has to be set here.
        retranslate();
        // Passing this as the receiver ends the connection when the label is destroyed.
        connect(&S::changes(), &LocaleChangeNotifier::changed, this, &VatLabel::retranslate);
    }
    void retranslate() { setText(S::of(this).vatAndTax()); }
};

// Builds a new button box on each call, so the text comes from the translation in force at that
// moment. The mnemonic marker is removed, which lets the callers compare plain words.
QString cancelText()
{
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    return box.button(QDialogButtonBox::Cancel)->text().remove(u'&');
}

} // namespace

// Each case creates its language source before the controller that takes it, so the controller is
// destroyed first. The language itself is read through static members of S, which makes it shared
// by the whole program rather than owned by one case.
class TestL10nFollow final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startsInThePreferredLanguage()
    {
        // The first entry has no catalogue, so the choice moves on to the second, and de-CH is
        // reduced to its language, de.
        TestPreferredLanguages system({ QStringLiteral("ga-IE"), QStringLiteral("de-CH") });
        UiLocaleController controller(system);
        QCOMPARE(controller.locale(), QStringLiteral("de"));
        QCOMPARE(S::localeName(), QStringLiteral("de"));
    }

    void aChangeOfPreferredLanguageRebuildsTheVisibleText()
    {
        TestPreferredLanguages system({ QStringLiteral("en-US") });
        UiLocaleController controller(system);
        VatLabel label;
        label.show();
        QCOMPARE(label.text(), QStringLiteral("Vat & Tax"));

        // The spies count from their creation, so the language chosen in the controller's
        // constructor is not included.
        QSignalSpy changed(&controller, &UiLocaleController::localeChanged);
        system.set({ QStringLiteral("zu-ZA") });
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("zu"));
        QCOMPARE(label.text(), QStringLiteral("Gst & Tax"));

        // Another region of the same language changes nothing.
        QSignalSpy notified(&S::changes(), &LocaleChangeNotifier::changed);
        system.set({ QStringLiteral("zu") });
        QCOMPARE(changed.size(), 1);
        QCOMPARE(notified.size(), 0);

        // A language without a catalogue shows English.
        system.set({ QStringLiteral("ga") });
        QCOMPARE(controller.locale(), QStringLiteral("en"));
        QCOMPARE(label.text(), QStringLiteral("Vat & Tax"));
        // This spy was created after the switch to zu, so its single signal is the fall back to
        // English.
        QCOMPARE(notified.size(), 1);
    }

    // The helpers screens set their texts with: set now, set again on every change, and
    // nothing more once the widget is gone.
    void boundTextsFollowTheLanguage()
    {
        TestPreferredLanguages system({ QStringLiteral("en-US") });
        UiLocaleController controller(system);
        // The two labels live on the heap so that they can be deleted midway, while the line edit
        // stays alive to the end.
        auto* label = new QLabel;
        l10n::bindText(label, &S::vatAndTax);
        QLineEdit edit;
        l10n::bindPlaceholder(&edit, &S::vatAndTax);
        int applied = 0;
        auto* other = new QLabel;
        l10n::followLanguage(other, [&applied] { ++applied; });
        QCOMPARE(label->text(), QStringLiteral("Vat & Tax"));
        // followLanguage runs the function once at the call itself, before any change of language.
        QCOMPARE(applied, 1);
        system.set({ QStringLiteral("zu-ZA") });
        QCOMPARE(label->text(), QStringLiteral("Gst & Tax"));
        QCOMPARE(edit.placeholderText(), QStringLiteral("Gst & Tax"));
        QCOMPARE(applied, 2);
        delete other;
        delete label;
        // With both labels gone, this change must not run the counter's function again. The line
        // edit still follows it, which proves that the change was really announced.
        system.set({ QStringLiteral("en") });
        QCOMPARE(applied, 2);
        QCOMPARE(edit.placeholderText(), QStringLiteral("Vat & Tax"));
    }

    void qtControlsFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("cancel");
        QTest::newRow("de") << "de-DE"
                            << "Abbrechen";
        QTest::newRow("fr") << "fr-CA"
                            << "Annuler";
        QTest::newRow("en") << "en-GB"
                            << "Cancel";
        // Qt has no translation of its controls for these two.
        QTest::newRow("ha") << "ha"
                            << "Cancel";
        QTest::newRow("tt") << "tt-RU"
                            << "Cancel";
    }

    void qtControlsFollowTheLanguage()
    {
        QFETCH(QString, system);
        QFETCH(QString, cancel);
        TestPreferredLanguages languages({ QStringLiteral("en") });
        UiLocaleController controller(languages);
        // Confirms the English starting point, so that a translated text afterwards can only come
        // from the change of language.
        QCOMPARE(cancelText(), QStringLiteral("Cancel"));
        languages.set({ system });
        QCOMPARE(cancelText(), cancel);
    }

    // The inner block ends the controller's life before the last check. A translation of Qt's
    // controls applies to the whole application, so one left behind would also show in later
    // cases.
    void controlsReturnToEnglishWhenTheControllerGoes()
    {
        {
            TestPreferredLanguages languages({ QStringLiteral("de") });
            UiLocaleController controller(languages);
            QCOMPARE(cancelText(), QStringLiteral("Abbrechen"));
        }
        QCOMPARE(cancelText(), QStringLiteral("Cancel"));
    }
};

// The cases create widgets, which need a QApplication, and this macro supplies one when QtWidgets
// is in use.
QTEST_MAIN(TestL10nFollow)
#include "test_l10n_follow.moc"
