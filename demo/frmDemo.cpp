#include "demo/frmDemo.h"

#include "platform/Desktop.h"
#include "platform/FormDescription.h"
#include "platform/Translations.h"

#include <QAbstractButton>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

static void initDemoResources()
{
    Q_INIT_RESOURCE(demo);
}

namespace Kalendo {

frmDemo::frmDemo(const QString &path, QWidget *parent)
    : QDialog(parent)
    , m_path(path)
{
    // A main window, not a dialog: minimize and close in its title bar, no help button.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    Translations::ensureLoaded();
    FormDescription::readFile(path).populate(this);
    translateCaptions();
    m_layout.setWindow(this);
    m_layout.setClientSize(size());
    m_layout.recordChildren(this);
    relayout();
    if (auto *exit = findChild<QPushButton *>(QStringLiteral("cmdOption")))
        connect(exit, &QPushButton::clicked, this, &frmDemo::cmdOption_Click);
    // The native window knows its frame, which the centring needs.
    winId();
    Form_Load();
}

QString frmDemo::defaultFormPath()
{
#ifdef KALENDO_DEMO_FORM
    if (QFile::exists(QStringLiteral(KALENDO_DEMO_FORM)))
        return QStringLiteral(KALENDO_DEMO_FORM);
#endif
    initDemoResources();
    return QStringLiteral(":/demo/frmDemo.json");
}

void frmDemo::translateCaptions()
{
    // The description keeps its captions in English; the window's caption is the program's name.
    static const char *const captions[] = {QT_TR_NOOP("E&xit")};
    Q_UNUSED(captions)
    for (QAbstractButton *b : findChildren<QAbstractButton *>())
        b->setText(tr(b->text().toUtf8().constData()));
    for (QLabel *l : findChildren<QLabel *>())
        l->setText(tr(l->text().toUtf8().constData()));
}

void frmDemo::relayout()
{
    Translations::applyLayoutDirection(this);
    setFixedSize(m_layout.apply());
}

void frmDemo::changeEvent(QEvent *e)
{
    QDialog::changeEvent(e);
    if ((e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange
         || e->type() == QEvent::LayoutDirectionChange)
        && !m_layout.clientSize().isEmpty())
        relayout();
}

void frmDemo::Form_Load()
{
    // Centred by the outer size, frame included, in twips as the platform measures.
    const QSizeF screen = Desktop::screenSizeTwips();
    const QRect frame = frameGeometry();
    const float width = float(Desktop::pixelsToTwipsX(frame.width()));
    const float height = float(Desktop::pixelsToTwipsY(frame.height()));
    const float left = (float(screen.width()) - width) / 2;
    const float top = (float(screen.height()) - height) / 2;
    move(Desktop::twipsToPixelsX(left), Desktop::twipsToPixelsY(top));
}

void frmDemo::cmdOption_Click()
{
    close();
}

void frmDemo::keyPressEvent(QKeyEvent *e)
{
    // The form has no cancel button: Esc does nothing rather than closing the program.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        e->ignore();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace Kalendo
