#pragma once

#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "frame/BlankForm.h"

class QFrame;
class QLabel;
class QStackedWidget;
class QTabBar;
class QTextEdit;

namespace pt {

class tBlankHistory;
class tRMTBlank;
struct tBlankClass;

// The frame every blank form shares: header, three pages switched by a tab strip, the
// read-only view of saved blanks, and the notifications to the host when the window is
// shown and hidden. The window is top-level (owned by the host's window when there is
// one) and starts hidden; exactly one exists per plug-in.
//
// The core reaches it only through BlankForm (`Facade()`), which outlives the widget's
// binding to blanks: blanks are bound to the facade, never to the widget.
//
// Two-phase creation: construct, then FormCreate(), so that the virtual operations it
// runs (CreateViewBlank, ClearControls) reach the descendant's overrides.
class TfmCustomMTF : public QWidget {
    Q_OBJECT

public:
    TfmCustomMTF(BlankForm& facade, const tBlankClass& blankClass, QWidget* owner);
    ~TfmCustomMTF() override;

    // Creation handler: view blank, cleared controls, first page, shrinking for narrow
    // screens, window shape, captions.
    virtual void FormCreate();

    [[nodiscard]] BlankForm& Facade() const { return facade_; }
    [[nodiscard]] tRMTBlank* Blank() const { return FBlank; }
    [[nodiscard]] tRMTBlank* ViewBlank() const { return FViewBlank.get(); }
    [[nodiscard]] bool IsUpdating() const { return FUpdateCount > 0; }
    [[nodiscard]] uint32_t WindowHandle();

    // Shows the blank (null: releases the shown one and hides).
    void ShowBlank(tRMTBlank* blank);

    // ---- Virtual operations, in slot order ---------------------------------------------
    [[nodiscard]] virtual FormPoint GetContentOrigin() const;
    virtual std::unique_ptr<tRMTBlank> CreateViewBlank();
    virtual void ClearControls();
    virtual void ShowHistory(const tBlankHistory& history);
    virtual void LoadFromBlank();
    virtual void FocusField(int32_t kind);
    virtual void ClearFields();
    virtual void UpdateView();
    virtual void StoreToBlank();
    virtual void RefreshView();
    virtual void UpdateSourceGlyph();
    virtual void UpdateMenu();
    virtual void UpdateControlStates();
    // A saved state (UTF-8 key=value text) shown read-only; nullopt only clears the fields
    // and shows the window.
    virtual void ShowSavedBlank(std::optional<std::string_view> text);
    // Order forms draw their cost line and account panel; the base form has neither.
    virtual void UpdateCostInfo() {}
    virtual void PaintAddInfo(const std::string& /*text*/) {}

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    // Where the window appears: the base form is centred on the main monitor.
    virtual void PlaceWindow();
    // The window became visible / hidden through our own show or hide.
    virtual void FormShow();
    virtual void FormHide();

    // Width of the screen the form is laid out for (the main monitor).
    [[nodiscard]] virtual int ScreenWidth() const;
    // The frame's controls for a blank the operator may edit, or may only read: then the
    // tab strip and the history page stay usable and nothing else.
    void ApplyEditState(bool editable);
    // Whether `blank` is bound to this form (through the facade).
    [[nodiscard]] bool IsBoundHere(const tRMTBlank* blank) const;
    [[nodiscard]] const tBlankClass& BlankClass() const { return blankClass_; }

    // Controls; the names are those of the form's layout.
    QFrame* pnlRShadow = nullptr;
    QFrame* pnlBShadow = nullptr;
    QFrame* MainPanel = nullptr;
    QFrame* pnlHeader = nullptr;
    QLabel* lblSource = nullptr;
    QLabel* lblDate = nullptr;
    QLabel* lblPaymType = nullptr;
    QLabel* Label17 = nullptr;
    QLabel* lblNOrder = nullptr;
    QFrame* pnlHdrFreeSpace = nullptr;
    QTabBar* tbsPages = nullptr;
    QStackedWidget* pcPages = nullptr;
    QWidget* tsMainFields = nullptr;
    QWidget* tsAddFields = nullptr;
    QWidget* tsHistory = nullptr;
    QTextEdit* edHistory = nullptr;

    tRMTBlank* FBlank = nullptr;
    int FUpdateCount = 0;
    std::unique_ptr<tRMTBlank> FViewBlank;

private:
    // Raises FUpdateCount for its lifetime (never lets it drop below 0).
    class UpdateScope;

    // The window: main panel and shadows, then the parts of the main panel (which
    // need MainPanel to exist).
    void BuildLayout();
    QFrame* BuildHeader();
    QStackedWidget* BuildPages();
    QTabBar* BuildTabs();
    // Hides the caption and frame and shapes the window with its drop shadow.
    void ApplyWindowShape();
    void ShowBlankHeader(tRMTBlank& blank);
    // Unbinds the shown blank without storing or hiding (the window is going away).
    void ReleaseBlankOnDestroy();

    BlankForm& facade_;
    const tBlankClass& blankClass_;
};

}  // namespace pt
