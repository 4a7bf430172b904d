object Form: TForm
  Left = -5
  Big = 2147483647
  Caption = 'It''s'#13#10'two lines'#233
  Color = clRed
  Visible = True
  Enabled = False
  Font.Style = [fsBold, fsItalic]
  Empty = []
  Data = {
    0102 0A0b
    ff}
  Picture.Data = bitmap('menu.bmp')
  object Child: TImage
    object Grandchild: TImage
    end
  end
end
