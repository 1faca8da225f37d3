// A DateField's calendar button as a screen reader meets it: a form of many fields makes no
// accessibility objects for them until accessibility is turned on.
#include <QAccessible>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

class tst_FieldAccess : public QObject
{
    Q_OBJECT
private slots:
    void buttonIsDescribedOnceAccessibilityIsOn();
    void refusalDescribesTheField();
    void cleanup() { QAccessible::setActive(false); }

private:
    static QQuickItem *makeField(QQmlEngine &engine, QQuickWindow &window);
};

QQuickItem *tst_FieldAccess::makeField(QQmlEngine &engine, QQuickWindow &window)
{
    QQmlComponent component(&engine);
    component.setData("import QtQuick.Controls\nimport Kalendo\nDateField { width: 220 }\n", QUrl());
    auto *field = qobject_cast<QQuickItem *>(component.create());
    if (!field) {
        qWarning() << component.errorString();
        return nullptr;
    }
    field->setParent(&window);
    field->setParentItem(window.contentItem());
    return field;
}

static QObject *accessibleAttached(const QObject *item)
{
    const auto children = item->children();
    const auto found = std::find_if(children.begin(), children.end(), [](const QObject *child) {
        return qstrcmp(child->metaObject()->className(), "QQuickAccessibleAttached") == 0;
    });
    return found == children.end() ? nullptr : *found;
}

static bool hasAccessibleAttached(const QObject *item)
{
    return accessibleAttached(item);
}

static void checkButton(QQuickItem *field)
{
    // Reached as a screen reader reaches it: from the window down (Qt Quick answers for an item only then).
    QVERIFY(QAccessible::queryAccessibleInterface(field->window()));
    QAccessibleInterface *fieldFace = QAccessible::queryAccessibleInterface(field);
    QVERIFY(fieldFace);
    QAccessibleInterface *face = nullptr;
    for (int i = 0; i < fieldFace->childCount() && !face; ++i) {
        if (fieldFace->child(i)->object() == field->findChild<QQuickItem *>(QStringLiteral("calendarButton")))
            face = fieldFace->child(i);
    }
    QVERIFY2(face, "the field has no accessible calendar button");
    QCOMPARE(face->role(), QAccessible::Button);
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Choose a date"));
    QCOMPARE(face->text(QAccessible::Description), QStringLiteral("Opens a calendar"));
    QAccessibleActionInterface *actions = face->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(field->property("calendar").value<QObject *>());
    QTRY_VERIFY(field->property("calendar").value<QObject *>()->property("opened").toBool());
    QMetaObject::invokeMethod(field->property("calendar").value<QObject *>(), "close");
}

void tst_FieldAccess::buttonIsDescribedOnceAccessibilityIsOn()
{
    QVERIFY(!QAccessible::isActive());
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral(KALENDO_QML_BUILD_DIR));
    QQuickWindow window;
    window.resize(300, 200);
    QQuickItem *before = makeField(engine, window);
    QVERIFY(before);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *button = before->findChild<QQuickItem *>(QStringLiteral("calendarButton"));
    QVERIFY(button);
    QVERIFY2(!hasAccessibleAttached(button), "made for a screen reader while none listens");

    // Turned on later (a screen reader starts): the field made before is described now. (A field made
    // while it is on is described at once; offscreen, QAccessible::isActive() never turns true, so
    // atspi/quick_order checks that road.)
    QAccessible::setActive(true);
    checkButton(before);
}

// The form imports no QtQuick (makeField's does not): the reason still reaches the field's description.
void tst_FieldAccess::refusalDescribesTheField()
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral(KALENDO_QML_BUILD_DIR));
    QQuickWindow window;
    QQuickItem *field = makeField(engine, window);
    QVERIFY(field);
    QVERIFY2(!accessibleAttached(field), "a field with nothing to say made an Accessible object");
    auto *input = field->property("input").value<QObject *>();
    QVERIFY(input);
    QString shown;
    QVERIFY(QMetaObject::invokeMethod(input, "finish", Q_RETURN_ARG(QString, shown), Q_ARG(QString, QStringLiteral("someday"))));
    QObject *attached = accessibleAttached(field);
    QVERIFY(attached);
    QCOMPARE(attached->property("description").toString(), QStringLiteral("Not a date"));
}

QTEST_MAIN(tst_FieldAccess)
#include "tst_fieldaccess.moc"
