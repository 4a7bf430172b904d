object Form: TForm
  object C: TImage
  end
  Left = 1
end
