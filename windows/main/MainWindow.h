#pragma once

#include "core/app/MainTexts.h"
#include "core/serial/ConnectionState.h"
#include "core/update/TransferMeter.h"
#include "core/update/UpdateStatus.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>

#include <array>
#include <memory>
#include <optional>

class DeviceKind;
class GraphWindow;
class ParamWindow;
class WindowUpdateHost;
class LinkThread;
class TransferBar;
class FittedLabel;
class ImageButton;
class QKeyEvent;
class QLabel;
class QAbstractButton;
class QButtonGroup;
class QLineEdit;
class QPainter;
class QRadioButton;

// The skinned main window: device-kind choice, two connection lamps, the
// version, status and hint texts, and the buttons. It owns no connection:
// the link thread tells it the states and texts through its slots, and it
// hands the user's choices to the link thread. It keeps one parameter window
// and one graph window for its whole life, each made when it is first opened.
class MainWindow : public QDialog
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    // Offers these kinds instead of the registry's. Each kind button offers
    // the kind whose radio button it is; a kind that names none of them is
    // not offered.
    explicit MainWindow(const QList<const DeviceKind *> &kinds, QWidget *parent = nullptr);
    ~MainWindow() override;

    // Shows what the link thread finds and hands it the user's choices. Without
    // a link the window only records them. The link must be ended before the
    // window goes: its update may be asking the window a question.
    void attachLink(LinkThread *link);
    // When the program ends: the link's update gets no answer from the window
    // any more, and one waiting for an answer gets "cancel".
    void detachUpdateHost();

    // The language code: read at start-up, changed from the window's menu.
    QString language() const { return m_language; }
    const MainTexts &texts() const { return m_texts; }
    // The kind the window shows chosen; 0 before any.
    int deviceKind() const { return m_deviceKind; }
    static QRect adaptorLampPlace();
    static QRect deviceLampPlace();

public slots:
    void setConnectionStates(ConnectionState adaptor, ConnectionState device);
    void setVersionText(const QString &text);
    void setStatusText(const QString &text);
    // An update's status, worded in the window's language, again when the
    // language changes. While its transfer runs, a bar under the status line
    // shows how far it has come, how fast and how long it has left, and the
    // hint asks to keep the device connected.
    void showUpdateStatus(const UpdateStatus &status);
    void clearStatus();
    void setSentBytesText(const QString &text);
    // While an update runs, the kind buttons and Update are disabled: the
    // link refuses them then.
    void showUpdateRunning(bool running);
    // One line under the hint naming a port that is there but cannot be opened.
    void setOpenProblem(const QString &text);
    void showMessage(const QString &text);

    // The parameter window, with a file made current and read if one is named.
    void openParamWindow(const QString &file = QString());
    // The graph window, with up to two logs loaded and compared when they can be.
    void openGraphWindow(const QStringList &logs = QStringList());
    void showAbout();
    // Stores the language code as the user's setting and speaks it at
    // once; a setting that cannot be stored is reported and changes nothing.
    void chooseLanguage(const QString &language);

protected:
    // Closing is refused while an update holds the device.
    void done(int result) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    // Another language's catalogues: the texts are shown again in it.
    void changeEvent(QEvent *event) override;
    // The kind buttons' keys and focus ring, and Enter on the image buttons.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // One of the five kind buttons and the number of the kind it offers, 0 for none.
    struct KindButton
    {
        QRadioButton *button = nullptr;
        int kind = 0;
    };

    void createControls(const QList<const DeviceKind *> &kinds);
    void createKindButtons(const QList<const DeviceKind *> &kinds);
    void createTexts();
    void createSentBytes();
    void createImageButtons();
    void createLamps();
    void createTransferProgress();
    void moveControls();
    void orderTabs();
    void useLanguage(const QString &language);
    void showTexts();
    void nameControls();
    void showStatusLine(const QString &text);
    void wordUpdateStatus();
    void followTransfer(const UpdateStatus &status);
    bool transferShown() const;
    void showTransfer();
    void showHint();
    QRadioButton *kindButton(int control) const;
    void chooseKind(int kind);
    void checkKindButton(int kind);
    void startUpdate();
    ParamWindow &paramWindow();
    GraphWindow &graphWindow();
    void paintLamp(QPainter &painter, const QRect &lamp, ConnectionState state) const;
    QList<QRadioButton *> shownKindButtons() const;
    bool kindKeyPressed(QRadioButton *kind, const QKeyEvent *event);
    static bool enterPressedOn(QAbstractButton *button, const QKeyEvent *event);
    void stepKind(QRadioButton *kind, int step);
    static QRect kindRingPlace(const QWidget *kind);

    std::unique_ptr<ParamWindow> m_paramWindow;
    std::unique_ptr<GraphWindow> m_graphWindow;
    QString m_language;
    MainTexts m_texts;
    // Translations::generation() of the texts shown.
    int m_textsGeneration = -1;
    // The status the line words, while it words one.
    std::optional<UpdateStatus> m_updateStatus;
    int m_deviceKind = 0;
    QPixmap m_background;
    std::array<KindButton, 5> m_kindButtons{};
    QButtonGroup *m_kindGroup = nullptr;
    ImageButton *m_updateButton = nullptr;
    ImageButton *m_paramButton = nullptr;
    ImageButton *m_graphButton = nullptr;
    ImageButton *m_aboutButton = nullptr;
    ImageButton *m_closeButton = nullptr;
    ImageButton *m_minimiseButton = nullptr;
    FittedLabel *m_status = nullptr;
    FittedLabel *m_version = nullptr;
    FittedLabel *m_hint = nullptr;
    FittedLabel *m_openProblem = nullptr;
    TransferBar *m_transferBar = nullptr;
    FittedLabel *m_transferDetail = nullptr;
    // Measures the transfer the status line tells of, on the window's clock.
    TransferMeter m_transferMeter;
    QElapsedTimer m_transferClock;
    // Never shown: the running byte count of a program-card update.
    QLineEdit *m_sentBytes = nullptr;
    // Painted by the window; these only name the lamps and their states.
    QLabel *m_adaptorLamp = nullptr;
    QLabel *m_deviceLamp = nullptr;
    LinkThread *m_link = nullptr;
    std::unique_ptr<WindowUpdateHost> m_updateHost;
    ConnectionState m_adaptorState = ConnectionState::Off;
    ConnectionState m_deviceState = ConnectionState::Off;
    bool m_dragging = false;
    QPoint m_dragOffset;
};
