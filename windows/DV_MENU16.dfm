object frmMenu: TfrmMenu
  Left = 61
  Top = 233
  BorderStyle = bsNone
  Caption = 'The Dustvale Main Menu'
  ClientHeight = 245
  ClientWidth = 641
  Color = clOlive
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  Position = poScreenCenter
  OnClose = FormClose
  OnCreate = FormCreate
  OnMouseMove = FormMouseMove
  PixelsPerInch = 96
  TextHeight = 13
  object imgBackground: TImage
    Left = 0
    Top = 0
    Width = 640
    Height = 244
    AutoSize = True
    Picture.Data = bitmap('menu.bmp')
    Transparent = True
    OnMouseMove = FormMouseMove
  end
  object imgQuit: TImage
    Left = 24
    Top = 204
    Width = 54
    Height = 29
    Cursor = crHandPoint
    Hint = 'Get out of Dodge!'
    ParentShowHint = False
    ShowHint = True
    Transparent = True
    OnClick = imgQuitClick
    OnMouseMove = FormMouseMove
  end
  object imgPlay: TImage
    Left = 208
    Top = 20
    Width = 79
    Height = 61
    Cursor = crHandPoint
    Hint = 'Journey back to the  Dustvale'
    ParentShowHint = False
    ShowHint = True
    Stretch = True
    Transparent = True
    OnClick = imgPlayClick
    OnMouseMove = FormMouseMove
  end
  object imgServer: TImage
    Left = 423
    Top = 7
    Width = 203
    Height = 28
    Cursor = crHandPoint
    Hint = 'Start your own Dustvale server'
    ParentShowHint = False
    ShowHint = True
    Stretch = True
    Transparent = True
    OnClick = imgServerClick
    OnMouseMove = FormMouseMove
  end
  object imgSafe: TImage
    Left = 310
    Top = 13
    Width = 94
    Height = 29
    Cursor = crHandPoint
    Hint = 'Put that safety on!'
    ParentShowHint = False
    ShowHint = True
    Stretch = True
    Transparent = True
    OnClick = imgSafeClick
    OnMouseMove = FormMouseMove
  end
  object imgWebsite: TImage
    Left = 381
    Top = 88
    Width = 258
    Height = 155
    Cursor = crHandPoint
    Hint = 'Visit The Dustvale online'
    ParentShowHint = False
    ShowHint = True
    Transparent = True
    OnClick = imgWebsiteClick
    OnMouseMove = FormMouseMove
  end
end
