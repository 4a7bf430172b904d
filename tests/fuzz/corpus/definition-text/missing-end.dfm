object Form: TForm
  Left = 1
