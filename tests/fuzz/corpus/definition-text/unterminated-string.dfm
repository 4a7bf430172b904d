object Form: TForm
  Caption = 'open
end
