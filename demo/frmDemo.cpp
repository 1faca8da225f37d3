#include "demo/frmDemo.h"

#include "platform/Desktop.h"
#include "platform/FormDescription.h"
#include "platform/Translations.h"

#include <QAbstractButton>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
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
    connect(&m_frameWatch, &QTimer::timeout, this, &frmDemo::centreInFrame);
    Desktop::keepFixedSizeThroughStates(this);
    // The text box has no label beside it: a screen reader needs its name.
    if (auto *date = findChild<QLineEdit *>(QStringLiteral("txtDate")))
        date->setAccessibleName(tr("Date"));
    // The native window knows its frame, which the centring needs.
    if (Desktop::placementHonoured())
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
    // A Wayland compositor places the window itself.
    if (Desktop::placementHonoured())
        centre();
}

bool frmDemo::event(QEvent *e)
{
    // A window manager frames the window only as it shows it, and tells Qt the frame at no
    // fixed moment: look for it shortly after the first show, and centre again by the outer size.
    if (e->type() == QEvent::Show && !m_centredInFrame && !m_frameWatch.isActive() && Desktop::placementHonoured()) {
        m_frameWaits = 0;
        m_frameWatch.start(10);
    }
    return QDialog::event(e);
}

void frmDemo::centreInFrame()
{
    // Between mapping and the manager's answer Qt has reported frames that do not even enclose
    // the window (1x1 under openbox): only a frame around the client area counts.
    const QRect outer = geometry().marginsAdded(Desktop::frameMargins(this));
    if (outer != geometry() && outer.contains(geometry())) {
        m_centredInFrame = true;
        m_frameWatch.stop();
        centre();
    } else if (++m_frameWaits == 10) {
        // Qt asks for the frame again only when the window is configured, which a manager that
        // keeps the window where it asked to be need not do: one pixel away and back.
        move(pos() + QPoint(0, 1));
        centre();
    } else if (m_frameWaits >= 200) {
        // No window manager frames it: the client size was the outer size.
        m_frameWatch.stop();
    }
}

void frmDemo::centre()
{
    // Centred by the outer size, frame included, in twips as the platform measures.
    const QSizeF screen = Desktop::screenSizeTwips();
    const QMargins frame = Desktop::frameMargins(this);
    const QSize outer = size().grownBy(frame);
    const float width = float(Desktop::pixelsToTwipsX(outer.width()));
    const float height = float(Desktop::pixelsToTwipsY(outer.height()));
    const float left = (float(screen.width()) - width) / 2;
    const float top = (float(screen.height()) - height) / 2;
    const QPoint framePos(Desktop::twipsToPixelsX(left), Desktop::twipsToPixelsY(top));
    // Placed by its client area: move() would add the frame as QWidget last knew it, perhaps none.
    setGeometry(QRect(framePos + QPoint(frame.left(), frame.top()), size()));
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
