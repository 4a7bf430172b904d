object FormMain: TFormMain
  Left = 227
  Top = 138
  BorderStyle = bsNone
  Caption = ' '
  ClientHeight = 371
  ClientWidth = 532
  Color = clBlack
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clBlack
  Font.Height = -13
  Font.Name = 'Tahoma'
  Font.Style = []
  KeyPreview = True
  OldCreateOrder = False
  Position = poScreenCenter
  Visible = True
  OnCloseQuery = FormCloseQuery
  OnCreate = FormCreate
  OnDestroy = FormDestroy
  OnMouseMove = FormMouseMove
  PixelsPerInch = 96
  TextHeight = 16
  object Fire1: TDVFire
    Left = 0
    Top = 0
    Width = 532
    Height = 371
    Align = alClient
    IncrementalDisplay = True
    ParentShowHint = False
    Picture.Data = {
      07544269746D617042000000424D42000000000000003E000000280000000100
      0000010000000100010000000000040000000000000000000000000000000000
      000000000000FFFFFF0080000000}
    ShowHint = False
    Stretch = True
    Caption = 'Corvantine'
    ColorTab = 183
    DurationMS = 7500
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -96
    Font.Name = 'Dark Crystal'
    Font.Style = []
    Intensity = 130
    Smooth = 145
    UpsideDown = False
    OnComplete = Fire1Complete
    DBM = Fire1
  end
  object Image1: TImage
    Left = 0
    Top = 0
    Width = 532
    Height = 371
    Align = alClient
    OnDblClick = Image1DblClick
    OnMouseMove = FormMouseMove
  end
end
