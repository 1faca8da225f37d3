/*
 * Creates widgets by class name through a table of factories, and turns a widget back into a
 * registered name. The table fills itself with plain Qt widgets on first use, registerClass() adds
 * to it, and lower-case keys make lookups ignore letter case. A successful create() also records
 * which registered name the widget's Qt class goes with, and classNameOf() asks that record before
 * it falls back on the names themselves.
 */
#include "platform/ClassTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace Kalendo::ClassTable {

namespace {

struct Entry {
    QString name; // as registered
    Factory factory;
};

struct Table {
    QHash<QString, Entry> byKey; // key: the name in lower case
    QStringList order;
    QHash<QByteArray, QString> byQtClass; // learnt from the controls created
};

template<typename W>
QWidget *make(QWidget *parent)
{
    return new W(parent);
}

void put(Table &t, const QString &className, Factory factory)
{
    const QString key = className.toLower();
    // Registering a name again, in whatever letter case, replaces the entry but keeps its place
    // and first spelling in the order list.
    if (!t.byKey.contains(key))
        t.order.append(className);
    t.byKey.insert(key, Entry{className, std::move(factory)});
}

// The UI thread is the only user, as with every widget.
Table &table()
{
    static Table t = [] {
        Table init;
        put(init, QStringLiteral("QLineEdit"), make<QLineEdit>);
        put(init, QStringLiteral("QPushButton"), make<QPushButton>);
        put(init, QStringLiteral("QLabel"), make<QLabel>);
        put(init, QStringLiteral("QCheckBox"), make<QCheckBox>);
        put(init, QStringLiteral("QRadioButton"), make<QRadioButton>);
        put(init, QStringLiteral("QComboBox"), make<QComboBox>);
        put(init, QStringLiteral("QGroupBox"), make<QGroupBox>);
        put(init, QStringLiteral("QFrame"), make<QFrame>);
        return init;
    }();
    return t;
}

} // namespace

void registerClass(const QString &className, Factory factory)
{
    if (className.trimmed().isEmpty() || !factory) {
        qWarning("ClassTable::registerClass: a class needs a name and a factory");
        return;
    }
    put(table(), className, std::move(factory));
}

bool contains(const QString &className)
{
    return table().byKey.contains(className.toLower());
}

QWidget *create(const QString &className, QWidget *parent)
{
    Table &t = table();
    const auto it = t.byKey.constFind(className.toLower());
    if (it == t.byKey.constEnd())
        return nullptr;
    QWidget *w = it->factory(parent);
    // The Qt class shows only once the factory has built a widget, so it is learnt here. When two
    // names build the same Qt class, the one created last is on record.
    if (w)
        t.byQtClass.insert(QByteArray(w->metaObject()->className()), it->name);
    return w;
}

QStringList classNames()
{
    return table().order;
}

QString classNameOf(const QWidget *control)
{
    if (!control)
        return QString();
    const Table &t = table();
    const QByteArray qtName(control->metaObject()->className());
    if (const auto it = t.byQtClass.constFind(qtName); it != t.byQtClass.constEnd())
        return *it;
    // "Kalendo::hvDatePicker" is registered as "Kalendo.hvDatePicker".
    const QString dotted = QString::fromLatin1(qtName).replace(QLatin1String("::"), QLatin1String("."));
    // Serves controls that did not come from create(), whose Qt class may not have been learnt.
    if (const auto it = t.byKey.constFind(dotted.toLower()); it != t.byKey.constEnd())
        return it->name;
    return QString::fromLatin1(qtName);
}

} // namespace Kalendo::ClassTable
