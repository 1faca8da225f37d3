#include "about/frmAbout.h"

#include "platform/Desktop.h"
#include "platform/FixedLayout.h"
#include "platform/PlatformError.h"
#include "platform/Programs.h"
#include "platform/Translations.h"

#include <kalendo_version.h>

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <qdrawutil.h>

#include <cmath>

namespace Kalendo {

namespace {

const QString gREGKEYSYSINFOLOC = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
const QString gREGVALSYSINFOLOC = QStringLiteral("MSINFO");
const QString gREGKEYSYSINFO = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString gREGVALSYSINFO = QStringLiteral("PATH");

constexpr int PictureBorder = 2;

int tx(double twips)
{
    return Desktop::twipsToPixelsX(twips);
}
int ty(double twips)
{
    return Desktop::twipsToPixelsY(twips);
}
QRect twipsRect(double left, double top, double width, double height)
{
    return QRect(tx(left), ty(top), tx(width), ty(height));
}

// A calendar page with a clock in front of it, drawn into \a box (about 66 by 79 in proportion).
void drawProduct(QPainter &p, const QRectF &box)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(box.topLeft());
    p.scale(box.width() / 66.0, box.height() / 79.0);

    const QColor ink(40, 40, 48);
    const QRectF page(5, 10, 54, 56);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 50));
    p.drawRoundedRect(page.translated(2, 2), 4, 4);
    p.setPen(QPen(ink, 1.2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(page, 4, 4);

    QPainterPath band;
    band.addRoundedRect(QRectF(page.left(), page.top(), page.width(), 14), 4, 4);
    band.addRect(QRectF(page.left(), page.top() + 8, page.width(), 6));
    band.setFillRule(Qt::WindingFill);
    p.setBrush(QColor(196, 36, 40));
    p.drawPath(band.simplified());

    // Binder rings.
    p.setPen(QPen(ink, 2.2, Qt::SolidLine, Qt::RoundCap));
    for (const double x : {17.0, 32.0, 47.0})
        p.drawLine(QPointF(x, 6), QPointF(x, 15));

    // Day grid, one day picked.
    p.setPen(Qt::NoPen);
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 6; ++col) {
            const QRectF cell(9 + col * 8, 28 + row * 8, 6, 5);
            const bool picked = row == 1 && col == 2;
            p.setBrush(picked ? QColor(30, 90, 200) : QColor(200, 204, 212));
            p.drawRect(cell);
        }
    }

    // Clock in front, lower right.
    const QPointF centre(45, 61);
    const double r = 15;
    p.setPen(QPen(ink, 1.6));
    p.setBrush(QColor(250, 246, 226));
    p.drawEllipse(centre, r, r);
    p.setPen(QPen(ink, 1.0));
    for (int h = 0; h < 12; ++h) {
        const double a = h * M_PI / 6;
        const double inner = h % 3 == 0 ? r - 4.5 : r - 3;
        p.drawLine(centre + QPointF(std::sin(a) * inner, -std::cos(a) * inner),
                   centre + QPointF(std::sin(a) * (r - 1.5), -std::cos(a) * (r - 1.5)));
    }
    const auto hand = [&](double angle, double length, double width) {
        p.setPen(QPen(ink, width, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(centre, centre + QPointF(std::sin(angle) * length, -std::cos(angle) * length));
    };
    hand(10 * M_PI / 6 + M_PI / 36, 8, 2.2); // ten past ten
    hand(2 * M_PI / 6, 11.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(196, 36, 40));
    p.drawEllipse(centre, 1.8, 1.8);
    p.restore();
}

QPixmap productPicture(const QColor &background)
{
    QImage image(66, 79, QImage::Format_RGB32);
    image.fill(background);
    QPainter p(&image);
    drawProduct(p, QRectF(0, 0, 66, 79));
    p.end();
    return QPixmap::fromImage(image);
}

QIcon productIcon()
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48}) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        const double w = size * 66.0 / 79.0;
        drawProduct(p, QRectF((size - w) / 2, 0, w, size));
        p.end();
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

// A label with a sunken border drawn by hand: not every style draws a label's panel frame.
class PictureBox : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QLabel::paintEvent(event);
        QPainter p(this);
        qDrawWinPanel(&p, rect(), palette(), true);
    }
};

void initLabel(QLabel *label, const char *name, const QRect &geometry, const QString &accessibleName)
{
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setAccessibleName(accessibleName);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(pal);
}

QLabel *makeLabel(QWidget *parent, const char *name, const QRect &geometry, const QString &accessibleName)
{
    auto *label = new QLabel(parent);
    initLabel(label, name, geometry, accessibleName);
    return label;
}

QFrame *makeStroke(QWidget *parent, const char *name, const QRect &geometry, const QColor &colour)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QLatin1String(name));
    line->setFrameShape(QFrame::NoFrame);
    line->setGeometry(geometry);
    line->setAutoFillBackground(true);
    QPalette pal = line->palette();
    pal.setColor(QPalette::Window, colour);
    line->setPalette(pal);
    line->setAccessibleName(frmAbout::tr("Separator"));
    return line;
}

} // namespace

frmAbout::frmAbout(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    Translations::ensureLoaded();
    setObjectName(QStringLiteral("frmAbout"));
    setWindowIcon(productIcon());
    setSizeGripEnabled(false);
    // The layout is measured for this small form font; where the family is missing a sans serif stands in.
    QFont formFont(QStringLiteral("MS Sans Serif"), 8);
    formFont.setStyleHint(QFont::SansSerif);
    setFont(formFont);

    // Placed, not centred: the client area's corner at a fixed point of the screen, where the display
    // server lets a program place its windows.
    const QSize client(tx(5730), ty(2985));
    setFixedSize(client);
    Desktop::keepFixedSizeThroughStates(this);
    if (Desktop::placementHonoured()) {
        const QScreen *screen = QGuiApplication::primaryScreen();
        const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
        setGeometry(QRect(origin + QPoint(tx(2340), ty(1935)), client));
    }

    m_picIcon = new PictureBox(this);
    initLabel(m_picIcon, "picIcon", twipsRect(90, 60, 1050, 1245), tr("Product picture"));
    m_picIcon->setContentsMargins(PictureBorder, PictureBorder, PictureBorder, PictureBorder);
    const QPixmap picture = productPicture(palette().color(QPalette::Window));
    m_picIcon->setPixmap(picture);
    // Sized to its picture, border included.
    m_picIcon->resize(picture.width() + 2 * PictureBorder, picture.height() + 2 * PictureBorder);

    m_lblTitle = makeLabel(this, "lblTitle", twipsRect(1680, 150, 3525, 300), tr("Product title"));
    // Qt falls back to a similar family where this one is not installed; size and weight stay.
    QFont titleFont(QStringLiteral("MS Sans Serif"), 12, QFont::Bold);
    titleFont.setStyleHint(QFont::SansSerif);
    m_lblTitle->setFont(titleFont);

    m_lblVersion = makeLabel(this, "lblVersion", twipsRect(1680, 435, 3525, 225), tr("Version"));
    m_lblDescription = makeLabel(this, "lblDescription", twipsRect(1335, 735, 4260, 450), tr("Rights notice"));
    m_lblDescription->setWordWrap(true);
    m_lblDescription->setText(tr("Copyright (c) Halvane Software. All rights reserved."));

    // An etched rule: grey upper stroke over a white lower one.
    m_Line1[1] = makeStroke(this, "Line1(1)", QRect(tx(120), ty(1485), tx(5684) - tx(120) + 1, 1),
                            QColor(128, 128, 128));
    m_Line1[0] = makeStroke(this, "Line1(0)", QRect(tx(120), ty(1500), tx(5669) - tx(120) + 1, 2), Qt::white);

    m_lblDisclaimer = makeLabel(this, "lblDisclaimer", twipsRect(255, 1605, 3870, 1200), tr("Warning"));
    m_lblDisclaimer->setWordWrap(true);

    m_cmdOK = new QPushButton(tr("OK"), this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setGeometry(twipsRect(4245, 1590, 1260, 345));
    m_cmdOK->setDefault(true);
    m_cmdOK->setAccessibleName(tr("OK"));

    m_cmdSysInfo = new QPushButton(tr("&System Info..."), this);
    m_cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    m_cmdSysInfo->setGeometry(twipsRect(4260, 2040, 1245, 345));
    m_cmdSysInfo->setAccessibleName(tr("System Info"));

    setTabOrder(m_cmdOK, m_cmdSysInfo);
    m_cmdOK->setFocus();

    connect(m_cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    connect(m_cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);

    Form_Load();

    // A longer language or a larger font: the texts get their room and the window grows with them.
    m_layout.setWindow(this);
    m_layout.setClientSize(client);
    m_layout.recordChildren(this);
    relayout();
}

void frmAbout::relayout()
{
    Translations::applyLayoutDirection(this);
    const QSize client = m_layout.apply();
    if (client != size()) {
        setFixedSize(client);
        resize(client);
    }
}

void frmAbout::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if ((event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) && m_cmdSysInfo)
        relayout();
}

frmAbout::~frmAbout() = default;

QFrame *frmAbout::Line1(int index) const
{
    return index == 0 || index == 1 ? m_Line1[index] : nullptr;
}

void frmAbout::ShowAboutbox(QWidget *parent)
{
    QPointer<frmAbout> dialog = new frmAbout(parent ? parent : QApplication::activeWindow());
    dialog->exec();
    // The owner may have gone during the modal loop and taken the dialog with it.
    delete dialog.data();
}

void frmAbout::keyPressEvent(QKeyEvent *event)
{
    // Esc is the OK button's, not QDialog's reject.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        m_cmdOK->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmAbout::Form_Load()
{
    setWindowTitle(tr("About Halvane DatePicker"));
    m_lblVersion->setText(tr("Version %1.%2.%3")
                              .arg(KALENDO_VERSION_MAJOR)
                              .arg(KALENDO_VERSION_MINOR)
                              .arg(KALENDO_VERSION_PATCH));
    m_lblTitle->setText(QStringLiteral("Halvane DatePicker"));
    // Blank by design: this release has no warning to show. The six lines
    // (a space, then five empty ones) are kept so the label's text stays the same.
    const QStringList warning = {
        QStringLiteral(" "), QString(), QString(), QString(), QString(), QString(),
    };
    m_lblDisclaimer->setText(warning.join(QStringLiteral("\r\n")));
}

void frmAbout::cmdOK_Click()
{
    close();
}

void frmAbout::cmdSysInfo_Click()
{
    StartSysInfo();
}

void frmAbout::StartSysInfo()
{
    try {
        QString SysInfoPath;
        if (GetKeyValue(Registry::HKEY_LOCAL_MACHINE, gREGKEYSYSINFO, gREGVALSYSINFO, SysInfoPath)) {
            // Used as read: no existence test on this path.
            Programs::startProgram(SysInfoPath);
            return;
        }
        if (GetKeyValue(Registry::HKEY_LOCAL_MACHINE, gREGKEYSYSINFOLOC, gREGVALSYSINFOLOC, SysInfoPath)) {
            const QString tool = QStringLiteral("\\MSINFO32.EXE");
            if (Programs::fileExists(SysInfoPath + tool)) {
                SysInfoPath += tool;
                Programs::startProgram(SysInfoPath);
                return;
            }
        }
    } catch (const PlatformError &) {
        // Every failure on the way ends in the one message below.
    }
    Desktop::messageBox(tr("System Information Is Unavailable At This Time"), Desktop::OkOnly);
}

bool frmAbout::GetKeyValue(Registry::Hkey KeyRoot, const QString &KeyName, const QString &SubKeyRef,
                           QString &KeyVal)
{
    using namespace Registry;
    Hkey hKey = 0;
    // Read rights only: asking for write rights fails for ordinary users and grants more than a read needs.
    long rc = openKeyEx(KeyRoot, KeyName, 0, KEY_READ, &hKey);
    if (rc == ERROR_SUCCESS) {
        QByteArray tmpVal(1024, '\0');
        quint32 KeyValSize = 1024;
        quint32 KeyValType = REG_NONE;
        rc = queryValueEx(hKey, SubKeyRef, &KeyValType, tmpVal.data(), &KeyValSize);
        if (rc == ERROR_SUCCESS) {
            if (KeyValSize == 0) {
                closeKey(hKey);
                throw PlatformError(ErrorNumber::InvalidProcedureCall);
            }
            // Drop the terminating zero of a text value.
            const qsizetype kept = tmpVal.at(KeyValSize - 1) == '\0' ? KeyValSize - 1 : KeyValSize;
            tmpVal.truncate(kept);
            switch (KeyValType) {
            case REG_SZ:
                KeyVal = QString::fromUtf8(tmpVal);
                break;
            case REG_DWORD:
                for (qsizetype i = tmpVal.size() - 1; i >= 0; --i)
                    KeyVal += QString::number(quint8(tmpVal.at(i)), 16).toUpper();
                KeyVal = QStringLiteral("&h") + KeyVal;
                break;
            default:
                break;
            }
            closeKey(hKey);
            return true;
        }
    }
    KeyVal.clear();
    if (hKey)
        closeKey(hKey);
    return false;
}

} // namespace Kalendo
