// The Designer plugin as Designer and QUiLoader load it: its description,
// its icon, the widget it makes and the XML it hands the widget box.
#include "common/TestSupport.h"

#include "picker/hvDatePicker.h"

#include <QPluginLoader>
#include <QSet>
#include <QTest>
#include <QXmlStreamReader>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <memory>

using Kalendo::hvDatePicker;

// Loads the built plugin library once and checks it through the QDesignerCustomWidgetInterface
// kept in m_plugin, which the tests share. No form editor is involved, so the plugin is seen much
// as a run-time loader sees it. Tests run in the order they are declared, and describesThePicker()
// is the one that initializes the plugin; it expects to find it uninitialized, so an earlier test
// must not call initialize().
class TstDesignerPlugin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void describesThePicker();
    void createsAPickerThatPicks();
    void domXmlNamesTheClassAndItsHelp();

private:
    QPluginLoader m_loader{QStringLiteral(KALENDO_DESIGNER_PLUGIN_FILE)};
    // Points at the plugin's root object, which belongs to the loaded library; it is cleared at
    // the end but never deleted here.
    QDesignerCustomWidgetInterface *m_plugin = nullptr;
};

void TstDesignerPlugin::initTestCase()
{
    KalendoTest::useLocale("en_US");
    QVERIFY2(m_loader.load(), qPrintable(m_loader.errorString()));
    // The interface id is read from the metadata before instance() creates the plugin object, so a
    // wrong id shows up as itself and not as a failed cast.
    QCOMPARE(m_loader.metaData().value(QStringLiteral("IID")).toString(),
             QStringLiteral("org.qt-project.Qt.QDesignerCustomWidgetInterface"));
    m_plugin = qobject_cast<QDesignerCustomWidgetInterface *>(m_loader.instance());
    QVERIFY(m_plugin);
}

void TstDesignerPlugin::cleanupTestCase()
{
    m_plugin = nullptr;
}

void TstDesignerPlugin::describesThePicker()
{
    QCOMPARE(m_plugin->name(), QStringLiteral("Kalendo::hvDatePicker"));
    QCOMPARE(m_plugin->group(), QStringLiteral("Kalendo"));
    QCOMPARE(m_plugin->includeFile(), QStringLiteral("Kalendo/hvDatePicker.h"));
    QVERIFY(!m_plugin->isContainer());
    QVERIFY(!m_plugin->toolTip().isEmpty());
    const QIcon icon = m_plugin->icon();
    QVERIFY(!icon.isNull());
    // The widget box shows 22-pixel icons: the picture, not an empty square.
    const QImage image = icon.pixmap(22, 22).toImage();
    QVERIFY(!image.isNull());
    QSet<QRgb> colours;
    // Loops over the image's own size, as the pixmap may hold more than 22 by 22 pixels on a
    // high-density screen. A blank icon yields 1 colour and a plain two-tone square 2, so both
    // fall short of the 3 required.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    QVERIFY(colours.size() >= 3);

    // QUiLoader initializes without a form editor; that must be harmless.
    QVERIFY(!m_plugin->isInitialized());
    m_plugin->initialize(nullptr);
    QVERIFY(m_plugin->isInitialized());
}

void TstDesignerPlugin::createsAPickerThatPicks()
{
    // Outside a Designer form window the picker is in use, not being edited.
    QWidget form;
    // Declared after form and so destroyed first; the widget then leaves its parent's child list
    // and is not deleted twice.
    std::unique_ptr<QWidget> widget(m_plugin->createWidget(&form));
    auto *picker = qobject_cast<hvDatePicker *>(widget.get());
    QVERIFY(picker);
    // Stricter than the cast above, which would also accept a subclass.
    QCOMPARE(picker->metaObject()->className(), "Kalendo::hvDatePicker");
    QCOMPARE(picker->parentWidget(), &form);
    QVERIFY(!picker->designMode());
    // The new widget already has its preferred size, before any layout or show.
    QCOMPARE(picker->sizeHint(), picker->size());
}

void TstDesignerPlugin::domXmlNamesTheClassAndItsHelp()
{
    QXmlStreamReader xml(m_plugin->domXml());
    QString widgetClass;
    QString widgetName;
    QString customClass;
    QHash<QString, QString> tips;
    // A parse error also makes atEnd() true, so the loop ends on broken XML and hasError() must be
    // checked afterwards.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("widget")) {
            widgetClass = xml.attributes().value(QLatin1String("class")).toString();
            widgetName = xml.attributes().value(QLatin1String("name")).toString();
        } else if (xml.name() == QLatin1String("class")) {
            customClass = xml.readElementText();
        } else if (xml.name() == QLatin1String("tooltip")) {
            // The name is taken first, because readElementText() moves the reader on to the
            // closing tag, where the attributes are gone.
            const QString name = xml.attributes().value(QLatin1String("name")).toString();
            tips.insert(name, xml.readElementText());
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // The widget element and the custom widget entry must both carry the exact name the plugin
    // reports, namespace included.
    QCOMPARE(widgetClass, m_plugin->name());
    QCOMPARE(customClass, m_plugin->name());
    QCOMPARE(widgetName, QStringLiteral("hvDatePicker1"));
    QVERIFY(tips.value(QStringLiteral("UseTime")).startsWith(QStringLiteral("Determines whether time is displayed")));
    QVERIFY(tips.value(QStringLiteral("Caption")).contains(QStringLiteral("Appearance")));
    QVERIFY(tips.value(QStringLiteral("ctlItem")).contains(QStringLiteral("Misc")));
    QVERIFY(tips.value(QStringLiteral("hvFormat")).contains(QStringLiteral("Data")));
    // ParentForm gets no help text, in line with its absence from the property editor.
    QVERIFY(!tips.contains(QStringLiteral("ParentForm")));
}

QTEST_MAIN(TstDesignerPlugin)
#include "tst_designerplugin.moc"
