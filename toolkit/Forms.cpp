#include "Forms.h"

#include "Application.h"
#include "Dialogs.h"
#include "FormReader.h"
#include "Resources.h"
#include "Text.h"

#include <algorithm>
#include <utility>

TForm::TForm(TComponent* AOwner)
    : TControl(AOwner)
{
    SetVisible(false);
    SetColor(clBtnFace);
}

TForm::~TForm()
{
    DestroyForm();
    // The controls take themselves off FControls as they go, so they go while it still exists.
    DestroyComponents();
}

DfmObject TForm::Definition() const
{
    std::string resourceName = ClassName();
    std::transform(resourceName.begin(), resourceName.end(), resourceName.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    const TResourceStream stream(GetModuleHandleW(nullptr), AnsiToWide(resourceName).c_str(), RT_RCDATA);
    return ReadComponentStream(stream.Bytes());
}

void TForm::InitializeFromDefinition()
{
    LoadForm(*this, Definition());
    if (OnCreate)
        Application->Guard([this] { OnCreate(this); });
    if (FRecordedVisible)
        Show();
}

void TForm::DestroyForm()
{
    if (!FHandle)
        return;
    Hide();
    if (OnDestroy)
        Application->Guard([this] { OnDestroy(this); });
    // Its last message (WM_NCDESTROY) unlinks the window from the form.
    DestroyWindow(FHandle);
}

HWND TForm::Handle()
{
    if (!FHandle)
        CreateHandle();
    return FHandle;
}

void TForm::CreateParams(TCreateParams& params)
{
    params.Caption = FCaption;
    params.Style = WS_CLIPCHILDREN | (FBorderStyle == bsNone ? WS_POPUP : WS_POPUP | WS_CAPTION | WS_SYSMENU);
    params.ExStyle = 0;
    params.X = Left();
    params.Y = Top();
    params.Width = Width();
    params.Height = Height();
    params.WndParent = Application->Handle();
    params.WindowClassStyle = CS_DBLCLKS | CS_OWNDC;  // the private DC that every paint goes through
}

void TForm::SetCaption(const std::wstring& caption)
{
    FCaption = caption;
    if (FHandle)
        SetWindowTextW(FHandle, caption.c_str());
}

void TForm::SetFormShowHint(bool showHint)
{
    FFormShowHint = showHint;
    UpdateToolTips();
}

void TForm::Show()
{
    if (Application->Terminated())
        return;
    if (BoxOpen()) {
        FShowAfterBoxes = true;
        return;
    }
    if (!FShownBefore && FPosition == poScreenCenter) {
        const int left = std::max(0, (GetSystemMetrics(SM_CXSCREEN) - Width()) / 2);
        const int top = std::max(0, (GetSystemMetrics(SM_CYSCREEN) - Height()) / 2);
        SetBounds(left, top, Width(), Height());
    }
    FShownBefore = true;
    SetVisible(true);
    SetWindowPos(Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | EraseFlags());
    SetForegroundWindow(FHandle);
    SetActiveWindow(FHandle);
    Application->ShowTaskbarEntry();
}

void TForm::Hide()
{
    // Hidden while it is being created (a handler that hands over at once): the recorded Visible no longer holds.
    FRecordedVisible = false;
    FWasHidden = true;
    FShowAfterBoxes = false;
    SetVisible(false);
    // A press held on a hidden form drags and clicks nothing, here or on the window that comes in its place.
    if (FHandle && GetCapture() == FHandle)
        ReleaseCapture();
}

void TForm::BoxesClosed()
{
    if (!std::exchange(FShowAfterBoxes, false))
        return;
    Show();
}

void TForm::SetVisible(bool visible)
{
    if (Loading()) {
        FRecordedVisible = visible;
        return;
    }
    TControl::SetVisible(visible);
    // Shown as ShowWindow would show it (in front, active), without its WM_SHOWWINDOW, which nothing here needs.
    if (visible)
        SetWindowPos(Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | EraseFlags());
    else if (FHandle)
        ShowWindow(FHandle, SW_HIDE);
}

UINT TForm::EraseFlags() const
{
    // A borderless form paints all it has in WM_PAINT: the erase that Wine does after a show or a raise, which
    // rebuilds a shaped window's visible region once more, is left out.
    return FBorderStyle == bsNone ? SWP_DEFERERASE : 0;
}

void TForm::Close()
{
    bool canClose = true;
    if (OnCloseQuery)
        OnCloseQuery(this, canClose);
    if (!canClose)
        return;
    TCloseAction action = caHide;
    if (OnClose)
        OnClose(this, action);
    if (action == caNone)
        return;
    if (Application->MainForm() == this)
        Application->Terminate();
    else
        Hide();
}

void TForm::SetBounds(int left, int top, int width, int height)
{
    TControl::SetBounds(left, top, width, height);
    if (FHandle)
        SetWindowPos(FHandle, nullptr, Left(), Top(), Width(), Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    Realign();
}

void TForm::Invalidate() const
{
    if (FHandle)
        InvalidateRect(FHandle, nullptr, FALSE);
}

void TForm::ParentColorChanged()
{
    for (TControl* control : FControls)
        control->ParentColorChanged();
    Invalidate();
}

void TForm::InsertControl(TControl* control)
{
    FControls.push_back(control);
    ControlChanged(control);
}

void TForm::RemoveControl(TControl* control)
{
    if (control == FMouseDownControl)
        FMouseDownControl = nullptr;
    std::erase(FControls, control);
    UpdateToolTips();
}

void TForm::ControlChanged(TControl* control)
{
    if (control->Align() == alClient && (control->Left() != 0 || control->Top() != 0 ||
                                         control->Width() != ClientWidth() || control->Height() != ClientHeight()))
        control->SetBounds(0, 0, ClientWidth(), ClientHeight());
    UpdateToolTips();
}

void TForm::Realign()
{
    for (TControl* control : FControls)
        if (control->Align() == alClient)
            control->SetBounds(0, 0, ClientWidth(), ClientHeight());
}

void TForm::Publish(TPublisher&)
{
}

bool TForm::SetProperty(const DfmProperty& property, TReader& reader)
{
    if (TReader::FontProperty(FFont, property))
        return true;
    const std::string& name = property.Name;
    if (name == "Caption")
        SetCaption(TReader::String(property));
    else if (name == "ClientWidth")
        SetClientWidth(static_cast<int>(TReader::Integer(property)));
    else if (name == "ClientHeight")
        SetClientHeight(static_cast<int>(TReader::Integer(property)));
    else if (name == "BorderStyle")
        FBorderStyle = static_cast<TBorderStyle>(TReader::Enum(property, {{"bsNone", bsNone}, {"bsSingle", bsSingle}}));
    else if (name == "Position")
        FPosition = static_cast<TPosition>(
            TReader::Enum(property, {{"poDesigned", poDesigned}, {"poScreenCenter", poScreenCenter}}));
    else if (name == "Color") {
        SetColor(TReader::Color(property));
        ParentColorChanged();
    } else if (name == "ShowHint")
        SetFormShowHint(TReader::Boolean(property));
    else if (name == "OnCreate")
        OnCreate = reader.Method<TNotifyEvent>(property);
    else if (name == "OnDestroy")
        OnDestroy = reader.Method<TNotifyEvent>(property);
    else if (name == "OnClose")
        OnClose = reader.Method<TCloseEvent>(property);
    else if (name == "OnCloseQuery")
        OnCloseQuery = reader.Method<TCloseQueryEvent>(property);
    else if (name == "KeyPreview" || name == "OldCreateOrder")
        TReader::Boolean(property);  // keys always reach OnKeyDown; OnCreate always runs after the loaded notifications
    else if (name == "PixelsPerInch" || name == "TextHeight")
        TReader::Integer(property);  // definitions are used at their stored pixel sizes, never scaled
    else
        return TControl::SetProperty(property, reader);
    return true;
}
