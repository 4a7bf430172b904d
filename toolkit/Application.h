#pragma once
// The application object: its own window (the taskbar entry), its forms, the message loop and error reporting.

#include "Classes.h"
#include "Forms.h"

#include <windows.h>

#include <exception>
#include <new>
#include <string>

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    // Makes the application's window and the thread hand-over window.
    void Initialize();
    const std::wstring& Title() const { return FTitle; }
    void SetTitle(const std::wstring& title);
    HWND Handle() const { return FHandle; }
    // Shows the application's window once the first of our windows is up: a form, or a box.
    void ShowTaskbarEntry();
    TForm* MainForm() const { return FMainForm; }
    HICON Icon() const { return FIcon; }
    std::wstring ExeName() const;  // the executable's full path

    // Creates a form: `reference` refers to it before its construction begins; the first form becomes MainForm.
    template <typename Form>
    void CreateForm(Form*& reference)
    {
        void* memory = ::operator new(sizeof(Form));
        reference = static_cast<Form*>(memory);
        Form* form = nullptr;
        try {
            form = new (memory) Form(this);
            form->InitializeFromDefinition();
        } catch (...) {
            if (form)
                delete form;
            else
                ::operator delete(memory);
            reference = nullptr;
            throw;
        }
        if (!FMainForm)
            FMainForm = form;
    }

    // Shows the main form and runs the message loop until Terminate's request arrives, then closes the forms.
    void Run();
    void Terminate();  // posted: what is already queued still runs
    bool Terminated() const { return FTerminated; }  // the end was asked for and the loop has not ended yet

    // The error box: the message with a full stop added, the title as caption, an error icon.
    void ShowException(const std::exception& error);
    // Runs an event handler; an error it raises is shown and the program goes on.
    template <typename Handler>
    void Guard(Handler&& handler) noexcept
    {
        try {
            handler();
        } catch (const std::exception& error) {
            ShowException(error);
        } catch (...) {
            ShowException(std::runtime_error("Unexpected error"));
        }
    }

private:
    std::wstring FTitle;
    HWND FHandle = nullptr;
    HICON FIcon = nullptr;
    TForm* FMainForm = nullptr;
    bool FTerminated = false;  // asked to end; the loop has not ended yet
    void CloseForms();
    friend LRESULT CALLBACK ApplicationWindowProc(HWND, UINT, WPARAM, LPARAM);
};

extern TApplication* const Application;

// The message of an error as the boxes show it: widened from UTF-8, in which every error message is written, and
// with a full stop at the end.
std::wstring ErrorText(const std::exception& error);
