object Form: TForm
  Data = {0G}
end
