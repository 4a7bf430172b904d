// The application object and forms built from definitions: construction order, error reporting, texts, the end
// sequence.
#include "BoxWatcher.h"
#include "TestForms.h"
#include "ToolTipWindows.h"

#include "toolkit/Application.h"
#include "toolkit/ExtCtrls.h"
#include "toolkit/FormReader.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <thread>

namespace {

// Records events in order: Loaded overrides, the OnCreate and OnDestroy handlers, and image
// destructors. SetUp clears it for each test.
std::vector<std::string> journal;

class TRecordingImage : public TImage {
public:
    using TImage::TImage;
    void Loaded() override
    {
        TImage::Loaded();
        journal.push_back(Name() + ".Loaded");
    }
};
// Registers the class under the name the definitions use, so the reader can create TRecordingImage
// children.
const TRegisterClass<TRecordingImage> registration("TRecordingImage");

DfmProperty Ident(const char* name, const char* value) { return {name, DfmIdent{value}}; }

// A form whose definition is made here instead of read from the program's resources.
class TTestForm : public TForm {
public:
    // The constructor copies this value, so each test must set it before CreateForm. It stays set
    // between tests.
    static inline DfmObject NextDefinition;
    explicit TTestForm(TComponent* AOwner) : TForm(AOwner), FDefinition(NextDefinition) {}
    const char* ClassName() const override { return "TTestForm"; }
    DfmObject Definition() const override { return FDefinition; }

    TRecordingImage* First = nullptr;
    TRecordingImage* Second = nullptr;

    void FormCreate(TObject*)
    {
        // The entry records visibility: the tests expect "hidden", so OnCreate runs before the
        // form is shown, even with Visible true.
        journal.push_back("OnCreate, window " + std::string(IsWindowVisible(Handle()) ? "visible" : "hidden"));
    }
    void FormDestroy(TObject*) { journal.push_back(Name() + ".OnDestroy"); }
    void Fail(TObject*) { throw std::runtime_error("The handler failed"); }
    // Binds the names a definition may use. The component names First and Second fill the fields,
    // and event identifiers such as FormCreate resolve to these methods. A name missing here, such
    // as FormClose, makes reading fail.
    void Publish(TPublisher& publisher) override
    {
        publisher.Field("First", &TTestForm::First, this);
        publisher.Field("Second", &TTestForm::Second, this);
        publisher.Method("FormCreate", &TTestForm::FormCreate, this);
        publisher.Method("FormDestroy", &TTestForm::FormDestroy, this);
        publisher.Method("Fail", &TTestForm::Fail, this);
    }

protected:
    void Loaded() override
    {
        TForm::Loaded();
        journal.push_back(Name() + ".Loaded");
    }

private:
    DfmObject FDefinition;
};

// Describes a 200 by 100 borderless, visible form with two images. First fills the client area.
// Second sits at Left 5, and its OnClick throws.
DfmObject Definition(const std::string& name)
{
    DfmObject form{"TTestForm", name,
                   {{"Caption", std::string("Test")}, {"ClientWidth", int64_t{200}}, {"ClientHeight", int64_t{100}},
                    Ident("BorderStyle", "bsNone"), {"Visible", true}, Ident("OnCreate", "FormCreate"),
                    Ident("OnDestroy", "FormDestroy")},
                   {}};
    form.Children.push_back({"TRecordingImage", "First", {Ident("Align", "alClient")}, {}});
    form.Children.push_back({"TRecordingImage", "Second", {{"Left", int64_t{5}}, Ident("OnClick", "Fail")}, {}});
    return form;
}

class Toolkit : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Done once for the whole suite. The title becomes the caption of error boxes.
        Application->Initialize();
        Application->SetTitle(L"Toolkit test");
    }
    void SetUp() override { journal.clear(); }
};

TEST_F(Toolkit, AFormIsLoadedThenCreatedThenShown)
{
    TTestForm::NextDefinition = Definition("Shown");
    TTestForm* form = nullptr;
    Application->CreateForm(form);
    // The form's Loaded comes before its children's, and OnCreate runs only after all of them.
    const std::vector<std::string> expected{"Shown.Loaded", "First.Loaded", "Second.Loaded",
                                            "OnCreate, window hidden"};
    EXPECT_EQ(journal, expected);
    EXPECT_TRUE(IsWindowVisible(form->Handle()));
    EXPECT_EQ(form->Second->Left(), 5);
    EXPECT_EQ(form->First->Width(), 200) << "aligned to the client area";
    EXPECT_EQ(Application->MainForm(), form);
    // Terminate before Run makes the loop end at once, and that end destroys the forms, so later
    // tests start with no main form.
    Application->Terminate();
    Application->Run();
}

TEST_F(Toolkit, ABrokenDefinitionIsAClearErrorAndNoForm)
{
    struct Case { const char* name; DfmObject definition; const char* message; };
    DfmObject unknownProperty = Definition("Broken");
    unknownProperty.Children[0].Properties.push_back({"Colour", int64_t{1}});
    DfmObject unknownClass = Definition("Broken");
    unknownClass.Children[0].ClassName = "TButton";
    DfmObject unknownMethod = Definition("Broken");
    unknownMethod.Properties.push_back(Ident("OnClose", "FormClose"));
    DfmObject wrongKind = Definition("Broken");
    // Properties[0] is Caption, which expects a string and is given an integer.
    wrongKind.Properties[0].Value = int64_t{3};
    DfmObject wrongClass = Definition("Broken");
    wrongClass.ClassName = "TOtherForm";
    const Case cases[] = {
        {"unknown property", unknownProperty, "Property Colour does not exist"},
        {"unknown class", unknownClass, "Class TButton not found"},
        {"unknown method", unknownMethod, "FormClose"},
        {"wrong value kind", wrongKind, "Caption"},
        {"definition of another class", wrongClass, "TOtherForm"},
    };
    for (const Case& c : cases) {
        TTestForm::NextDefinition = c.definition;
        TTestForm* form = nullptr;
        try {
            Application->CreateForm(form);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const EReadError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << c.name << ": " << error.what();
        }
        // A failed read leaves the out pointer null and sets no main form.
        EXPECT_EQ(form, nullptr) << c.name;
        EXPECT_EQ(Application->MainForm(), nullptr) << c.name;
    }
}

TEST_F(Toolkit, AnErrorInAHandlerIsShownAndTheLoopGoesOn)
{
    BoxWatcher boxes;
    TTestForm::NextDefinition = Definition("Failing");
    TTestForm* form = nullptr;
    Application->CreateForm(form);
    // Client point (10,10) lies on Second, whose OnClick is Fail.
    const LPARAM onSecond = MAKELPARAM(10, 10);
    PostMessageW(form->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, onSecond);
    PostMessageW(form->Handle(), WM_LBUTTONUP, 0, onSecond);
    // Once the box is answered the loop goes on: a close request then ends it.
    HWND window = form->Handle();
    // The window handle is copied before the thread starts, so the thread never touches the form.
    // The thread polls until the watcher has seen a box, then posts the close.
    std::thread closer([&] {
        while (boxes.Seen().empty())
            Sleep(10);
        PostMessageW(window, WM_CLOSE, 0, 0);
    });
    Application->Run();
    closer.join();
    const auto seen = boxes.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, L"Toolkit test");
    // The box shows the exception's text with a full stop added.
    EXPECT_EQ(seen[0].text, L"The handler failed.");
    EXPECT_TRUE(seen[0].errorIcon);
}

TEST_F(Toolkit, TheEndDestroysFormsNewestFirstAfterWhatWasQueued)
{
    TTestForm::NextDefinition = Definition("Older");
    TTestForm* older = nullptr;
    Application->CreateForm(older);
    TTestForm::NextDefinition = Definition("Newer");
    TTestForm* newer = nullptr;
    Application->CreateForm(newer);
    // The first form created stays the main form.
    EXPECT_EQ(Application->MainForm(), older);
    journal.clear();

    const UINT marker = RegisterWindowMessageW(L"ToolkitTestMarker");
    Application->Terminate();
    PostMessageW(newer->Handle(), marker, 0, 0);
    int markersSeen = 0;
    // Whatever is queued when Terminate is called still runs: the marker reaches the form before the loop ends.
    HWND newerWindow = newer->Handle();
    // The lambda must not capture anything to serve as a subclass procedure.
    // RegisterWindowMessageW returns the same value for the same string, so the marker is looked
    // up again inside it.
    SetWindowSubclass(newerWindow, [](HWND w, UINT m, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR seen) -> LRESULT {
        if (m == RegisterWindowMessageW(L"ToolkitTestMarker"))
            ++*reinterpret_cast<int*>(seen);
        return DefSubclassProc(w, m, wp, lp);
    }, 1, reinterpret_cast<DWORD_PTR>(&markersSeen));
    Application->Run();
    EXPECT_EQ(markersSeen, 1);
    // The forms are destroyed newest first.
    const std::vector<std::string> expected{"Newer.OnDestroy", "Older.OnDestroy"};
    EXPECT_EQ(journal, expected);
    EXPECT_FALSE(IsWindow(newerWindow));
}

// Notes, as it is destroyed, how many controls its form still lists.
class TDepartingImage : public TImage {
public:
    using TImage::TImage;
    ~TDepartingImage() override
    {
        journal.push_back(Name() + " leaves " + std::to_string(Parent()->Controls().size()) + " controls");
    }
};

TEST_F(Toolkit, ADestroyedFormsControlsLeaveItWhileItsControlListStillExists)
{
    auto* form = new TBareForm(nullptr);
    for (const char* name : {"Lower", "Upper"}) {
        auto* image = new TDepartingImage(form);
        image->SetName(name);
        image->SetParent(form);
    }
    form->Show();
    // Each control takes itself off the form's list as it goes; the page heap faults if the list is gone.
    delete form;
    // Upper was added last and goes first, while both images are still listed. Lower then sees 1.
    const std::vector<std::string> expected{"Upper leaves 2 controls", "Lower leaves 1 controls"};
    EXPECT_EQ(journal, expected);
}

TEST_F(Toolkit, TextsOfADefinitionAreReadInTheAnsiCodePage)
{
    // The bytes below are Latin-1 letters only in code page 1252: 0xE9 is é.
    ASSERT_EQ(GetACP(), 1252u);
    DfmObject definition = Definition("Texts");
    ASSERT_EQ(definition.Properties[0].Name, "Caption");
    definition.Properties[0].Value = std::string("Caf\xE9");
    // The literal is split so that the "e" is not read as part of the hex escape: "\xE9e" would be
    // a single escape, 0xE9E.
    definition.Children[1].Properties.push_back({"Hint", std::string("Cr\xE8me br\xFBl\xE9" "e")});
    definition.Children[1].Properties.push_back({"ShowHint", true});
    TTestForm::NextDefinition = definition;
    TTestForm* form = nullptr;
    Application->CreateForm(form);

    wchar_t caption[64] = {};
    GetWindowTextW(form->Handle(), caption, 64);
    EXPECT_STREQ(caption, L"Caf\u00E9");
    // Until this mouse move, the form has no tool-tip control to find.
    PointerComesOver(form->Handle());
    const std::vector<HWND> toolTips = OwnedToolTips(form->Handle());
    ASSERT_EQ(toolTips.size(), 1u);
    const std::vector<ToolTipTool> tools = ToolsOf(toolTips[0]);
    ASSERT_EQ(tools.size(), 1u);
    EXPECT_EQ(tools[0].text, L"Cr\u00E8me br\u00FBl\u00E9e");
    Application->Terminate();
    Application->Run();
}

// A bare form owned by a window of the test's, which may go first.
class TOwnedForm : public TBareForm {
public:
    explicit TOwnedForm(HWND owner) : TBareForm(nullptr), FOwner(owner) {}

protected:
    void CreateParams(TCreateParams& params) override
    {
        TBareForm::CreateParams(params);
        // Setting WndParent on this top-level form makes FOwner its owner, which the test confirms
        // with GW_OWNER.
        params.WndParent = FOwner;
    }

private:
    HWND FOwner;
};

TEST_F(Toolkit, AFormWhoseWindowIsGoneIsDestroyedWithoutTouchingIt)
{
    struct Case { const char* name; bool byItsOwner; };
    // Destroying an owner window also destroys the windows it owns, so in both cases the form's
    // window goes before the form object.
    for (const Case c : {Case{"its owner destroyed first", true}, Case{"its window destroyed", false}}) {
        journal.clear();
        HWND owner = CreateWindowExW(0, L"STATIC", L"Owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                     nullptr);
        auto* form = new TOwnedForm(owner);
        // A hint, so that the form's tool-tip control goes with its window too.
        auto* image = new TImage(form);
        image->SetParent(form);
        image->SetBounds(0, 0, 20, 20);
        image->SetHint(L"Hint");
        image->SetShowHint(true);
        form->OnDestroy = [](TObject*) { journal.push_back("OnDestroy"); };
        form->Show();
        HWND window = form->Handle();
        ASSERT_EQ(GetWindow(window, GW_OWNER), owner) << c.name;

        DestroyWindow(c.byItsOwner ? owner : window);
        EXPECT_FALSE(IsWindow(window)) << c.name;
        // The form must notice that its window has ended and no longer claim a handle.
        EXPECT_FALSE(form->HandleAllocated()) << c.name;
        delete form;
        // Deleting a form whose window is already gone must not run OnDestroy.
        EXPECT_TRUE(journal.empty()) << c.name << ": the destroy handler ran without its window";
        // In the first case the owner is already destroyed and this call just fails. In the second
        // it removes the owner.
        DestroyWindow(owner);
    }
}

} // namespace
