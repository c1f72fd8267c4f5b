#pragma once

#include "core/serial/ConnectionState.h"
#include "windows/graph/CCGraphDlg.h"
#include "windows/params/CDataShowDlg.h"

#include <QDialog>
#include <memory>
#include <QIcon>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>

class BitmapButton;
class WindowUpdateHost;
class LinkThread;
class FittedLabel;
class QPainter;

// The skinned main window: device-kind choice, two connection lamps, the
// version, status and hint texts, and the buttons. It owns no connection:
// the link thread tells it the states and texts through its slots, and it
// hands the user's choices to the link thread.
class CLumetraDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CLumetraDlg(QWidget *parent = nullptr);
    ~CLumetraDlg() override;

    // Sets the skin images and the texts of one language.
    void ApplyLanguage(bool japanese);
    // Shows what the link thread finds and hands it the user's choices. Without
    // a link the window only records them. The link must be ended before the
    // window goes: its update may be asking the window a question.
    void AttachLink(LinkThread *link);
    // When the program ends: the link's update gets no answer from the window
    // any more, and one waiting for an answer gets "cancel".
    void detachUpdateHost();

    // The parameter window with a file made current and read, if one is named.
    void OpenParamWindow(const QString &file);

    // The graph window with up to two logs loaded.
    void OpenGraphWindow(const QStringList &logs);

    CDataShowDlg m_paramDlg{this};
    CCGraphDlg m_graphDlg{this};

    int m_language = 0;
    int m_deviceKind = 0;
    QRect m_lampAdaptor;
    QRect m_lampDevice;
    QRect m_lampBoth;
    QString m_hintNoAdaptor;
    QString m_hintNoDevice;
    QString m_hintReady;
    QString m_textFinished;
    QString m_textSuccess;
    QString m_textTransferring;

public slots:
    void setConnectionStates(ConnectionState adaptor, ConnectionState device);
    void setVersionText(const QString &text);
    void setStatusText(const QString &text);
    void setSentBytesText(const QString &text);
    // One line under the hint naming a port that is there but cannot be opened.
    void setOpenProblem(const QString &text);
    void showMessage(const QString &text);

    void OnKind1();
    void OnKind2();
    void OnKind3();
    void OnKind4();
    void OnKind5();
    void OnUpdate();
    void OnParamButton();
    void OnGraphButton();
    void OnAboutButton();
    void OnCloseButton();
    void OnMinimiseButton();

protected:
    // Closing is refused while an update holds the device.
    void done(int result) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void createControls();
    void createKindButtons();
    void createTexts();
    void createHiddenControls();
    void createBitmapButtons();
    void OnInitDialog();
    void moveControls();
    QWidget *control(int id) const;
    void setControlText(int id, const QString &text);
    void chooseKind(int kind);
    void checkKindButton(int kind);
    void paintLamp(QPainter &painter, const QRect &lamp, ConnectionState state) const;
    void showHint();

    QPixmap m_background;
    QIcon m_hIcon;
    BitmapButton *m_btnUpdate = nullptr;
    BitmapButton *m_btnParam = nullptr;
    BitmapButton *m_btnGraph = nullptr;
    BitmapButton *m_btnAbout = nullptr;
    BitmapButton *m_btnClose = nullptr;
    BitmapButton *m_btnMinimise = nullptr;
    FittedLabel *m_status = nullptr;
    FittedLabel *m_version = nullptr;
    FittedLabel *m_hint = nullptr;
    FittedLabel *m_openProblem = nullptr;
    LinkThread *m_link = nullptr;
    std::unique_ptr<WindowUpdateHost> m_updateHost;
    ConnectionState m_adaptorState = ConnectionState::Off;
    ConnectionState m_deviceState = ConnectionState::Off;
    bool m_dragging = false;
    QPoint m_dragOffset;
};
